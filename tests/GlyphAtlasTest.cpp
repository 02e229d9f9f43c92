#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/TextSizes.h"
#include "platform/Error.h"
#include "platform/headless/QuietPresenter.h"
#include "platform/sdl/TtfGlyphs.h"
#include "platform/soft/AtlasGlyphs.h"
#include "platform/store/MemoryStore.h"
#include "resources/Embedded.h"
#include "resources/Names.h"
#include "rules/ControlTable.h"
#include "tools/replay/Session.h"

// The web page draws text from an atlas made at build time; the desktop renders it as it
// goes. The page must never meet a character, or a size, that the atlas lacks.
namespace velquara {
namespace {

std::vector<std::uint8_t> BuiltAtlas() {
  std::ifstream in(VELQUARA_GLYPH_ATLAS, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every character asked of the typeface, with its size.
class RecordingGlyphs final : public IGlyphSource {
 public:
  explicit RecordingGlyphs(IGlyphSource& inner) : inner_(inner) {}
  Glyph Render(char c, int size) override {
    asked.insert({c, size});
    return inner_.Render(c, size);
  }
  std::set<std::pair<char, int>> asked;

 private:
  IGlyphSource& inner_;
};

bool operator==(const Glyph& a, const Glyph& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.advance == b.advance && a.coverage == b.coverage;
}

TEST(GlyphAtlas, GivesTheRasterizersOwnGlyphs) {
  const EmbeddedResources resources;
  TtfGlyphs ttf(resources, kMeterTypeface);
  AtlasGlyphs atlas(BuiltAtlas());
  for (int size : {24, 48}) {
    for (char c = ' '; c <= '~'; ++c) {
      ASSERT_TRUE(atlas.Has(c, size)) << "'" << c << "' at " << size;
      EXPECT_TRUE(atlas.Render(c, size) == Trimmed(ttf.Render(c, size)))
          << "'" << c << "' at " << size;
    }
  }
}

TEST(GlyphAtlas, HoldsEveryCharacterTheGameDraws) {
  const EmbeddedResources resources;
  TtfGlyphs ttf(resources, kMeterTypeface);
  RecordingGlyphs recording(ttf);
  QuietPresenter presenter;
  SoftDrawing drawing(resources, recording, presenter);
  // The recorded sessions show the meters, every pay strip, the free games' total, the gamble
  // and the menu screens; a play key pressed with no credit shows a refusal.
  for (const char* name : {"gamble", "feature", "screens"}) {
    Session session(7, Session::kDefaultFrameMicros, drawing);
    std::ifstream script(std::string(VELQUARA_SOURCE_DIR) + "/tests/replays/" + name + ".script");
    ASSERT_TRUE(script) << name;
    std::string line;
    while (std::getline(script, line)) {
      std::istringstream words(line.substr(0, line.find('#')));
      std::string cmd, arg;
      words >> cmd;
      if (cmd == "click") {
        words >> arg;
        session.Click(*ControlByName(arg));
      } else if (cmd == "stops") {
        std::array<int, 5> stops{};
        for (int& s : stops) words >> s;
        session.ForceStops(stops);
      } else if (cmd == "card") {
        int card = 0;
        words >> card;
        session.ForceCard(card);
      } else if (cmd == "frames") {
        int n = 0;
        words >> n;
        for (int i = 0; i < n; ++i) session.Compose();
      } else if (cmd == "settle") {
        ASSERT_TRUE(session.Settle(100000)) << name;
      }
    }
  }
  {
    Session session(7, Session::kDefaultFrameMicros, drawing);
    session.Settle(1000);
    session.Click(ControlId::cmd10Lines);
    for (int i = 0; i < 10; ++i) session.Compose();
  }
  {
    // The recall screen with a won and gambled game, the aids, and the not-saving strip.
    MemoryStore store;
    Session session(7, Session::kDefaultFrameMicros, drawing, &store);
    session.Settle(1000);
    session.Click(ControlId::Command1);
    session.ForceStops({19, 20, 21, 1, 1});
    session.Click(ControlId::cmd10Lines);
    ASSERT_TRUE(session.Settle(100000));
    session.Click(ControlId::cmdDouble);
    session.Compose();
    session.ForceCard(1);
    session.Click(ControlId::cmdRed);
    ASSERT_TRUE(session.Settle(100000));
    session.Click(ControlId::cmdTakeWin);
    session.Click(ControlId::cmdMenu);
    session.Click(ControlId::cmdRecall);
    session.Compose();
    session.Click(ControlId::cmdRecallOlder);
    session.Click(ControlId::cmdRecallSpinOn);
    session.Compose();
    for (Key k : {Key::Escape, Key::Escape, Key::F1, Key::Minus, Key::A, Key::A}) {
      session.Host().window.QueueKey({k});
      session.Compose();
    }
    store.FailNextCommits(MemoryStore::kAlways);
    session.Click(ControlId::Command1);
    session.Compose();
    session.Compose();
  }
  {
    // A game not yet played: the recall screen says so.
    Session session(7, Session::kDefaultFrameMicros, drawing);
    session.Settle(1000);
    session.Click(ControlId::cmdMenu);
    session.Click(ControlId::cmdRecall);
    session.Compose();
  }
  {
    // Amounts too long for their windows, written smaller: a count of free games in the
    // hundreds and then the thousands, and every meter at its top.
    Session session(7, Session::kDefaultFrameMicros, drawing);
    session.Settle(1000);
    GameState s = session.Game().State();
    s.Credits = s.Win = s.WinShown = kMeterMax;
    s.FeatureActive = kTrue;
    for (const std::int32_t count : {125, 12346}) {
      s.FreeGames = count;
      session.Game().Restore(s);
      session.Compose();
    }
  }
  AtlasGlyphs atlas(BuiltAtlas());
  std::set<int> sizes;
  for (const auto& [c, size] : recording.asked) {
    EXPECT_TRUE(atlas.Has(c, size)) << "'" << c << "' (" << int(c) << ") at " << size;
    sizes.insert(size);
  }
  EXPECT_EQ(sizes, std::set<int>(kTextSizes.begin(), kTextSizes.end()));
}

TEST(GlyphAtlas, RefusesBytesThatAreNotAWholeAtlas) {
  std::vector<std::uint8_t> atlas = BuiltAtlas();
  ASSERT_GT(atlas.size(), 100u);
  EXPECT_THROW(AtlasGlyphs(std::vector<std::uint8_t>(atlas.begin(), atlas.end() - 1)),
               PlatformError);
  atlas.push_back(0);
  EXPECT_THROW(AtlasGlyphs{atlas}, PlatformError);
  atlas[0] = 'X';
  EXPECT_THROW(AtlasGlyphs{atlas}, PlatformError);
}

}  // namespace
}  // namespace velquara
