#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "display/View.h"
#include "platform/headless/NullDrawing.h"

// The strip across the foot of the reels, read from the words a frame draws on it: one thing
// at a time, and never the pays of a win the gamble took.
namespace velquara {
namespace {

using test::Harness;

// Keeps the words drawn on the strip, and counts the lines drawn
// through the reels and the win tiles put over their cells.
class StripWords final : public NullDrawing {
 public:
  std::vector<std::string> said;
  int lines = 0;
  int tiles = 0;
  SurfaceId CreateSurfaceFromResource(std::string_view name, int, int) override {
    pictures_.emplace_back(name);
    return static_cast<SurfaceId>(pictures_.size() - 1);
  }
  void BltFast(int, int, SurfaceId picture, const Rect&) override {
    if (pictures_[static_cast<std::size_t>(picture)] == "YELLOWBACK") ++tiles;
  }
  void DrawText(int, int y, std::string_view text, const TextStyle&) override {
    if (y >= View::kStrip.top && y < View::kStrip.bottom) said.emplace_back(text);
  }
  void DrawLine(int, int, int, int, int, Rgb) override { ++lines; }

 private:
  std::vector<std::string> pictures_;
};

// Composes the game's state, or a copy of it, with a view of the test's own at any tick.
class Strip : public ::testing::Test {
 protected:
  Strip() { view.InitSurfaces(words); }

  // What the strip says in the frame composed at `tick`; the lines through the reels are
  // counted in `words.lines`.
  std::vector<std::string> At(const GameState& s, std::int64_t tick,
                              const KeepingNotice& keeping = {}) {
    words.said.clear();
    words.lines = words.tiles = 0;
    view.motion.placement.Take(s);
    const Aids aids{};
    const std::vector<GameLog> none;
    const Records records;
    view.Compose({s, aids, keeping, none, records, 0, 0, tick}, words);
    return words.said;
  }

  // Credit in, 5 a line, three KINGs on line 1 at ten lines: one pay, 50.
  void Win() {
    h.Click(ControlId::Command1);
    h.Click(ControlId::cmdBet5);
    h.Frames(1);
    h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
    ASSERT_EQ(h.game.State().Win, 50);
  }
  // The win gambled on RED against the card `card` (1 a heart, 3 a club).
  void Gamble(int card) {
    h.Click(ControlId::cmdDouble);
    h.Frames(1);
    h.session.ForceCard(card);
    h.Click(ControlId::cmdRed);
    h.Settle();
  }

  Harness h;
  View view;
  StripWords words;
};

const std::vector<std::string> kPay{"LINE 1   KING x3   PAYS 50"};
constexpr std::int64_t kWon = 200000;

// A refusal takes the strip for its time, alone; then the pay it covered shows again.
TEST_F(Strip, ARefusalReplacesThePayForItsTime) {
  Win();
  const GameState won = h.game.State();
  constexpr std::int64_t kRefused = kWon + 4000;
  ASSERT_EQ(At(won, kWon), kPay);
  ASSERT_GT(words.lines, 0);
  ASSERT_GT(words.tiles, 0);
  struct Case {
    const char* says;
    Refusal why;  // None: a press turned down because the game could not be kept
  };
  for (const Case& c : {Case{"NO WIN TO DOUBLE", Refusal::NothingToDouble},
                        Case{"NOT ENOUGH CREDIT - PRESS CREDIT", Refusal::NotEnoughCredit},
                        Case{"THE CREDIT METER IS FULL", Refusal::CreditFull},
                        Case{"THAT PRIZE WOULD NOT FIT THE METER", Refusal::PrizeTooLarge},
                        Case{"THE METERS ARE FULL - NO ROOM FOR A WIN", Refusal::MetersFull},
                        Case{"CANNOT SAVE - DISK FULL", Refusal::None}}) {
    SCOPED_TRACE(c.says);
    GameState s = won;
    KeepingNotice keeping;
    if (c.why == Refusal::None) {
      keeping.fault = KeepFault::DiskFull;
      keeping.refusedAt = kRefused;
    } else {
      s.LastRefusal = c.why;
      ++s.RefusalCount;
    }
    EXPECT_EQ(At(s, kRefused, keeping), std::vector<std::string>{c.says});
    // The paying line stays on the reels; only the words give way.
    EXPECT_GT(words.lines, 0);
    EXPECT_EQ(At(s, kRefused + kRefusalMs - 1, keeping), std::vector<std::string>{c.says});
    EXPECT_EQ(At(s, kRefused + kRefusalMs, keeping), kPay);
    view.motion = Motion{};  // the next case's refusal is new again
  }
}

// A refusal over a screen with nothing paying is said alone too.
TEST_F(Strip, ARefusalWithNoWinIsSaidAlone) {
  h.Press(ControlId::cmdDouble);
  ASSERT_EQ(h.game.State().LastRefusal, Refusal::NothingToDouble);
  EXPECT_EQ(At(h.game.State(), 50000), std::vector<std::string>{"NO WIN TO DOUBLE"});
  EXPECT_EQ(At(h.game.State(), 50000 + kRefusalMs), std::vector<std::string>{});
}

// A win lost in the gamble is said to be lost, with no pay, line or flashing cell, until the
// next game;
// a refusal meanwhile still takes the strip for its time.
TEST_F(Strip, AWinLostInTheGambleIsSaidToBeLost) {
  Win();
  Gamble(3);
  const GameState& s = h.game.State();
  ASSERT_EQ(s.Win, 0);
  ASSERT_FALSE(s.GambleShown);
  for (const std::int64_t tick : {kWon, kWon + kLineTurnMs, kWon + 7 * kLineTurnMs}) {
    EXPECT_EQ(At(s, tick), std::vector<std::string>{"WIN LOST IN GAMBLE"}) << tick;
    EXPECT_EQ(words.lines, 0) << tick;
    EXPECT_EQ(words.tiles, 0) << tick;
  }
  h.Press(ControlId::cmdDouble);
  ASSERT_EQ(s.LastRefusal, Refusal::NothingToDouble);
  EXPECT_EQ(At(s, 300000), std::vector<std::string>{"NO WIN TO DOUBLE"});
  EXPECT_EQ(At(s, 300000 + kRefusalMs), std::vector<std::string>{"WIN LOST IN GAMBLE"});

  // The next game says nothing of it, and its own win shows as any win does.
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  EXPECT_EQ(At(s, 400000), kPay);
  EXPECT_GT(words.lines, 0);
  EXPECT_GT(words.tiles, 0);
}

// A win doubled and taken shows its pays as before, the win meter at the amount taken.
TEST_F(Strip, AWinDoubledAndTakenShowsItsPays) {
  Win();
  Gamble(1);
  h.Click(ControlId::cmdTakeWin);
  h.Settle();
  const GameState& s = h.game.State();
  ASSERT_FALSE(s.GambleShown);
  EXPECT_EQ(s.Win, 100);
  EXPECT_EQ(s.WinShown, 100);
  EXPECT_EQ(At(s, kWon), kPay);
  EXPECT_GT(words.lines, 0);
  EXPECT_GT(words.tiles, 0);
}

}  // namespace
}  // namespace velquara
