#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Harness.h"
#include "display/Meters.h"

namespace velquara {
namespace {

using test::Harness;

struct MeterCase {
  const char* name;
  std::vector<Rect> windows;
  void (*show)(GameState&, std::int32_t value);
};

// Each amount on the screens, shown with the game's own pictures and typeface.
const MeterCase kMeterCases[] = {
    {"credit", {kCreditWindow}, [](GameState& s, std::int32_t v) { s.Credits = v; }},
    {"win", {kWinWindow}, [](GameState& s, std::int32_t v) { s.Win = s.WinShown = v; }},
    {"gamble: the stake, a colour's and a suit's prize",
     {kStakeWindow, kColourWindow, kSuitWindow},
     [](GameState& s, std::int32_t v) {
       s.GambleShown = kTrue;
       s.ReelsShown = kFalse;
       s.GambleWin = v;
     }},
    {"free games",
     {kFreeGamesWindow},
     [](GameState& s, std::int32_t v) {
       s.FeatureActive = kTrue;
       s.FreeGames = v;
     }},
    {"free games' total",
     {kFeatureTotalWindow},
     [](GameState& s, std::int32_t v) {
       s.FeatureTotalShown = kTrue;
       s.FeatureWon = v;
     }},
};

// The frame with the meter at `value`, the rest of the screen as it was.
std::vector<std::uint16_t> Shown(const MeterCase& c, std::int32_t value) {
  Harness h(test::Options{.seed = 3, .screen = test::Screen::Art, .record = false});
  h.Frames(1);
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    c.show(s, value);
  });
  h.Frames(1);
  return h.Drawing().BackBuffer().pixels;
}

// Every value a meter can hold is written inside its window, from one digit to the top of
// the meter, however long it is; the ten-digit ones used to run out over the ornaments.
TEST(MeterFit, EveryValueStaysInsideItsWindow) {
  for (const MeterCase& c : kMeterCases) {
    const std::vector<std::uint16_t> blank = Shown(c, 0);
    for (const std::int32_t value : {std::int32_t{7}, std::int32_t{124}, std::int32_t{999'999'999},
                                     std::int32_t{1'000'000'000}, kMeterMax}) {
      const std::vector<std::uint16_t> shown = Shown(c, value);
      int inside = 0, outside = 0;
      for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x);
          if (shown[i] == blank[i]) continue;
          bool in = false;
          for (const Rect& w : c.windows)
            in = in || (x >= w.left && x < w.right && y >= w.top && y < w.bottom);
          (in ? inside : outside) += 1;
        }
      }
      EXPECT_EQ(outside, 0) << c.name << " at " << value;
      EXPECT_GT(inside, 20) << c.name << " at " << value << ": nothing written";
    }
  }
}

// A value that fits stays where it always stood, at its own size; one that does not is made
// smaller and centred in its window.
TEST(MeterFit, OnlyAValueTooLongForItsWindowIsMadeSmaller) {
  struct Case {
    const char* text;
    int x, y, size;
    Rect window;
    bool fits;
  };
  const Case cases[] = {
      {"2147483647", 140 - 72, 42, 24, kCreditWindow, true},
      {"2147483647", 508, 230, 24, kSuitWindow, true},  // as wide as the colour's now
      {"99", 40, 500, 48, kFreeGamesWindow, true},
      {"123", 40, 500, 48, kFreeGamesWindow, false},
  };
  Harness h(test::Options{.screen = test::Screen::Art, .record = false});
  IDrawing& d = h.Drawing();
  for (const Case& c : cases) {
    const Fitted at = FitText(d, c.x, c.y, c.text, {c.size, {250, 250, 250}}, c.window);
    if (c.fits) {
      EXPECT_EQ(at.x, c.x) << c.text;
      EXPECT_EQ(at.y, c.y) << c.text;
      EXPECT_EQ(at.style.size, c.size) << c.text;
      continue;
    }
    EXPECT_LT(at.style.size, c.size) << c.text;
    EXPECT_GT(at.y, c.y) << c.text;
    const int w = d.TextWidth(c.text, at.style);
    EXPECT_LE(std::abs((at.x - c.window.left) - (c.window.right - at.x - w)), 1) << c.text;
  }
}

}  // namespace
}  // namespace velquara
