#include <gtest/gtest.h>

#include <ostream>

#include "Harness.h"

namespace velquara {
namespace {

using test::Harness;

struct CountUpCase {
  std::int32_t win;
  std::uint64_t frames;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const CountUpCase& c, std::ostream* os) {
  *os << "Win" << c.win;
}

class CountUp : public ::testing::TestWithParam<CountUpCase> {};

// The meter climbs one step a frame, ticking while it climbs; it never overshoots, and the
// tick stops in the first frame in which it stands on the win.
TEST_P(CountUp, TakesItsFramesWithTheTick) {
  const auto [win, frames] = GetParam();
  Harness h;
  h.Edit([win = win](GameState& s) { s.Win = win; });
  std::int32_t last = 0;
  std::uint64_t counted = 0;
  while (h.game.State().WinShown != win) {
    h.Frames(1);
    ++counted;
    ASSERT_GT(h.game.State().WinShown, last);
    ASSERT_LE(h.game.State().WinShown, win);
    last = h.game.State().WinShown;
    ASSERT_LE(counted, frames);
  }
  EXPECT_EQ(counted, frames);
  EXPECT_EQ(h.CountCues("PlayWinTick"), frames);
  EXPECT_EQ(h.CountCues("StopWinTick"), 0u);
  EXPECT_TRUE(h.Sounding(SoundId::WinTick));
  h.Frames(1);
  EXPECT_TRUE(h.Heard("StopWinTick"));
  EXPECT_FALSE(h.Sounding(SoundId::WinTick));
}

INSTANTIATE_TEST_SUITE_P(Wins, CountUp,
                         ::testing::Values(CountUpCase{1, 1}, CountUpCase{5, 5},
                                           CountUpCase{100, 100}, CountUpCase{101, 92},
                                           CountUpCase{250, 115}, CountUpCase{12345, 267},
                                           // 50 steps of a million, then 990, 90, 90, 90, 90, 100
                                           CountUpCase{150000000, 1500}),
                         ::testing::PrintToStringParamName());

TEST(CountUpMeter, APlayKeyCollectsTheWholeWinWhileItCounts) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Edit([&](GameState& s) { s.Win = 250; });
  h.Frames(10);
  ASSERT_EQ(h.game.State().WinShown, 100);
  h.Press(ControlId::cmd1Line);
  EXPECT_EQ(h.game.State().Credits, 5000 + 250 - 1);
  EXPECT_EQ(h.game.State().Win, 0);
  EXPECT_EQ(h.game.State().WinShown, 0);
}

}  // namespace
}  // namespace velquara
