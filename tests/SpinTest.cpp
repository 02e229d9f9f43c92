#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "game/MainControls.h"

namespace velquara {
namespace {

using test::Harness;

bool AllMainControlsEnabled(Harness& h, bool enabled) {
  for (ControlId id : kMainControls) {
    if (h.session.Host().window.Enabled(id) != enabled) return false;
  }
  return true;
}

struct KeyCase {
  ControlId key;
  int lines;
  std::uint8_t left, right;
};

class PlayKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PlayKeys, StakeLinesAndLamps) {
  const KeyCase& c = GetParam();
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet3);
  h.Press(c.key);
  EXPECT_EQ(h.game.LinesPlayed, c.lines);
  EXPECT_EQ(h.game.TotalBet, 3 * c.lines);
  EXPECT_EQ(h.game.Credits, 5000 - 3 * c.lines);
  EXPECT_EQ(h.game.LeftLampIndex, c.left);
  EXPECT_EQ(h.game.RightLampIndex, c.right);
  EXPECT_EQ(h.game.RunningLoop, FrameLoop::Spin);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayKeys,
                         ::testing::Values(KeyCase{ControlId::cmd1Line, 1, 1, 0},
                                           KeyCase{ControlId::cmd3Lines, 3, 2, 0},
                                           KeyCase{ControlId::cmd5Lines, 5, 3, 1},
                                           KeyCase{ControlId::cmd10Lines, 10, 4, 2},
                                           KeyCase{ControlId::cmd15Lines, 15, 5, 3},
                                           KeyCase{ControlId::cmdSpin, 20, 6, 4}),
                         [](const auto& p) { return std::string(Layout(p.param.key).name); });

// At speed 30 a turn takes 24 frames; reel k stops with its cue in pass 24k + 1 and the lines
// are valued in pass 137. At speed 70 a turn takes 11 frames.
TEST(Spin, PassTimingAtBothEndsOfTheSpeedRange) {
  struct Case {
    std::uint8_t speed;
    std::uint64_t turn, evaluated;
  };
  for (const auto& [speed, turn, evaluated] : {Case{30, 24, 137}, Case{70, 11, 72}}) {
    Harness h;
    h.game.ReelSpeed = speed;
    h.Press(ControlId::Command1);
    h.session.ForceStops({1, 1, 1, 1, 1});  // pays 375 on twenty lines
    h.Press(ControlId::cmdSpin);
    const std::uint64_t click = h.Frame();
    const std::size_t before = h.cues.size();
    h.Frames(evaluated - 1);
    EXPECT_EQ(h.game.Win, 0);
    EXPECT_TRUE(AllMainControlsEnabled(h, false));
    h.Frames(1);
    EXPECT_EQ(h.game.Win, 375) << "speed " << int{speed};
    EXPECT_TRUE(AllMainControlsEnabled(h, true));

    std::vector<std::uint64_t> stopCues;
    for (std::size_t i = before; i < h.cues.size(); ++i) {
      if (h.cues[i].name == "PlaySound") stopCues.push_back(h.cues[i].frame - click);
    }
    EXPECT_EQ(stopCues, (std::vector<std::uint64_t>{turn + 1, 2 * turn + 1, 3 * turn + 1,
                                                    4 * turn + 1, 5 * turn + 1}));
  }
}

TEST(Spin, AReelOvershootsAndSettlesOntoItsStop) {
  Harness h;
  h.Press(ControlId::Command1);
  h.session.ForceStops({1, 2, 3, 4, 5});
  h.Press(ControlId::cmd1Line);
  h.Frames(24);
  ASSERT_EQ(h.game.ReelPos(1), 720);
  std::vector<int> positions;
  for (int i = 0; i < 17; ++i) {
    h.Frames(1);
    positions.push_back(h.game.ReelPos(1));
  }
  std::vector<int> expected;
  for (int p = 90; p <= 120; p += 2) expected.push_back(p);
  expected.push_back(120);
  EXPECT_EQ(positions, expected);
  EXPECT_EQ(h.game.ReelState(1), 3);
}

TEST(Spin, ControlsAreSwitchedInTheirOrder) {
  Harness h;
  h.Press(ControlId::Command1);
  auto& window = h.session.Host().window;
  window.RecordChanges(true);
  h.Press(ControlId::cmdSpin);
  std::vector<HeadlessWindow::Change> disabled;
  for (ControlId id : kMainControls) {
    disabled.push_back({HeadlessWindow::Change::Enabled, static_cast<std::uint8_t>(id), false});
  }
  EXPECT_EQ(window.Changes(), disabled);
  window.Changes().clear();
  h.Settle();
  ASSERT_EQ(window.Changes().size(), kMainControls.size());
  for (std::size_t i = 0; i < kMainControls.size(); ++i) {
    EXPECT_EQ(window.Changes()[i].index, static_cast<std::uint8_t>(kMainControls[i]));
    EXPECT_TRUE(window.Changes()[i].on);
  }
  EXPECT_TRUE(window.Enabled(ControlId::cmdExit));
}

TEST(Spin, EveryGameStartsFromTheSameRowAndMayBeGambled) {
  Harness h;
  h.Press(ControlId::Command1);
  h.game.GambleAllowed = kFalse;
  h.Press(ControlId::cmd3Lines);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(h.game.ReelPos(r), 720);
  EXPECT_TRUE(h.game.GambleAllowed);
  // Nothing of the last game's result is left to animate while the reels turn.
  for (int r = 1; r <= 5; ++r) {
    EXPECT_FALSE(h.game.TutAnimOn(r));
    EXPECT_FALSE(h.game.PyrAnimOn(r));
  }
}

TEST(Spin, DisabledKeysIgnoreClicksWhileTheReelsTurn) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdSpin);
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet20);
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.Credits, 4980);
  EXPECT_EQ(h.game.BetPerLine, 1);
}

struct RefusalCase {
  std::string name;
  std::int32_t credits, win;
  ControlId bet;
  bool plays;
  std::int32_t creditsAfter;
};

class CreditCheck : public ::testing::TestWithParam<RefusalCase> {};

// A play key collects the win first, then plays only what the credit meter covers.
TEST_P(CreditCheck, CollectsThenPlaysOrRefuses) {
  const RefusalCase& c = GetParam();
  Harness h;
  h.Press(c.bet);
  h.game.Credits = c.credits;
  h.game.Win = c.win;
  h.game.WinShown = c.win;
  const std::size_t before = h.cues.size();
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.Credits, c.creditsAfter);
  EXPECT_EQ(h.game.Win, 0);
  EXPECT_EQ(h.game.WinShown, 0);
  EXPECT_EQ(h.game.LinesPlayed, 20);
  EXPECT_EQ(h.game.LeftLampIndex, 6);
  EXPECT_EQ(h.game.RunningLoop, c.plays ? FrameLoop::Spin : FrameLoop::Main);
  std::vector<std::string> expected{"PlaySoundButton", "StopSoundFeature"};
  if (!c.plays) expected.push_back("DoubleLoseSound");
  auto names = h.CueNamesSince(before);
  std::erase(names, "StopWinTick");  // the meter's idle frames
  EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreditCheck,
    ::testing::Values(RefusalCase{"Empty", 0, 0, ControlId::cmdBet1, false, 0},
                      RefusalCase{"WinTooSmall", 0, 50, ControlId::cmdBet3, false, 50},
                      RefusalCase{"WinJustCovers", 0, 60, ControlId::cmdBet3, true, 0},
                      RefusalCase{"CreditsJustCover", 400, 0, ControlId::cmdBet20, true, 0},
                      RefusalCase{"OneShort", 399, 0, ControlId::cmdBet20, false, 399}),
    [](const auto& p) { return p.param.name; });

TEST(Bets, ABetKeyShowsTheBetPerLineUntilTheNextGame) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet20);
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.Credits, 4600);
  h.Settle();
  h.Press(ControlId::cmdBet1);
  h.Press(ControlId::cmdSpin);
  h.Settle();
  EXPECT_EQ(h.game.TotalBet, 20);
  h.Press(ControlId::cmdBet5);
  EXPECT_EQ(h.game.TotalBet, 5);
  EXPECT_EQ(h.game.BetPerLine, 5);
  EXPECT_EQ(h.cues.back().name, "PlaySoundButton");
}

TEST(Bets, EveryBetKeySetsItsValue) {
  struct Case {
    ControlId key;
    std::int16_t value;
  };
  Harness h;
  for (const auto& [key, value] : {Case{ControlId::cmdBet1, 1}, Case{ControlId::cmdBet2, 2},
                                   Case{ControlId::cmdBet3, 3}, Case{ControlId::cmdBet5, 5},
                                   Case{ControlId::cmdBet10, 10}, Case{ControlId::cmdBet20, 20}}) {
    h.Press(key);
    EXPECT_EQ(h.game.BetPerLine, value);
    EXPECT_EQ(h.game.TotalBet, value);
  }
}

TEST(CreditIn, EachPressAddsFiveThousandWithItsCue) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.Credits, 10000);
  EXPECT_EQ(h.CountCues("PlayAddCash"), 2u);
  EXPECT_EQ(h.CountCues("PlaySoundButton"), 0u);
}

}  // namespace
}  // namespace velquara
