/*
 * Drives the game through a test harness: it presses controls, steps frames and checks the game
 * state, the enabled controls and the cues heard. Command1 adds 5000 credits and a bet key sets
 * the bet per line; then a play key charges that bet times its lines and starts the spin loop. The
 * tests cover the stake and lamps of each play key, the frame timing of reel stops and line
 * evaluation, the reel settling and locked controls during a spin, credit checks before play, bet
 * display and credit in.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "rules/ControlSets.h"

namespace velquara {
namespace {

using test::Harness;

// True only when every main control's enabled flag equals `enabled`, so passing false checks that
// all of them are disabled, not that any one is.
bool AllMainControlsEnabled(Harness& h, bool enabled) {
  for (ControlId id : kMainControls) {
    if (h.Window().Enabled(id) != enabled) return false;
  }
  return true;
}

// One play key with the lines it plays and the left and right lamp indices it must light.
struct KeyCase {
  ControlId key;
  int lines;
  std::uint8_t left, right;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << Layout(c.key).name;
}

class PlayKeys : public ::testing::TestWithParam<KeyCase> {};

// Credit in gives 5000 and the bet is 3 per line, so cmd10Lines must stake 30, leave 4970 credits,
// light lamps 4 and 2 and enter the spin loop.
TEST_P(PlayKeys, StakeLinesAndLamps) {
  const KeyCase& c = GetParam();
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet3);
  h.Press(c.key);
  EXPECT_EQ(h.game.State().LinesPlayed, c.lines);
  EXPECT_EQ(h.game.State().TotalBet, 3 * c.lines);
  EXPECT_EQ(h.game.State().Credits, 5000 - 3 * c.lines);
  EXPECT_EQ(h.game.State().LeftLampIndex, c.left);
  EXPECT_EQ(h.game.State().RightLampIndex, c.right);
  EXPECT_EQ(h.game.State().RunningLoop, FrameLoop::Spin);
}

// cmdSpin plays all 20 lines, so it sits in the table beside the line keys.
INSTANTIATE_TEST_SUITE_P(Keys, PlayKeys,
                         ::testing::Values(KeyCase{ControlId::cmd1Line, 1, 1, 0},
                                           KeyCase{ControlId::cmd3Lines, 3, 2, 0},
                                           KeyCase{ControlId::cmd5Lines, 5, 3, 1},
                                           KeyCase{ControlId::cmd10Lines, 10, 4, 2},
                                           KeyCase{ControlId::cmd15Lines, 15, 5, 3},
                                           KeyCase{ControlId::cmdSpin, 20, 6, 4}),
                         ::testing::PrintToStringParamName());

// At speed 30 a turn takes 24 frames; reel k stops with its cue in pass 24k + 1 and the lines
// are valued in pass 137. At speed 70 a turn takes 11 frames.
TEST(Spin, PassTimingAtBothEndsOfTheSpeedRange) {
  struct Case {
    std::uint8_t speed;
    std::uint64_t turn, evaluated;
  };
  // The evaluation frame is always 16 frames after the fifth stop cue: 5 * 24 + 1 + 16 = 137 and 5
  // * 11 + 1 + 16 = 72.
  for (const auto& [speed, turn, evaluated] : {Case{30, 24, 137}, Case{70, 11, 72}}) {
    Harness h;
    h.Edit([speed = speed](GameState& s) { s.ReelSpeed = speed; });
    h.Press(ControlId::Command1);
    h.session.ForceStops(test::kAllAtStopOne.stops);
    h.Press(ControlId::cmdSpin);
    // Frames and cues are counted from the frame of the spin click, and only cues added after it
    // are kept.
    const std::uint64_t click = h.Frame();
    const std::size_t before = h.cues.size();
    // One frame short of evaluation the win is still 0 and every main control is still locked; the
    // single next frame must do both.
    h.Frames(evaluated - 1);
    EXPECT_EQ(h.game.State().Win, 0);
    EXPECT_TRUE(AllMainControlsEnabled(h, false));
    h.Frames(1);
    EXPECT_EQ(h.game.State().Win, test::kAllAtStopOne.pay) << "speed " << int{speed};
    EXPECT_TRUE(AllMainControlsEnabled(h, true));

    std::vector<std::uint64_t> stopCues;
    for (std::size_t i = before; i < h.cues.size(); ++i) {
      // Only "PlaySound" cues count as stop cues; each one is stored as its offset from the click.
      if (h.cues[i].name == "PlaySound") stopCues.push_back(h.cues[i].frame - click);
    }
    EXPECT_EQ(stopCues, (std::vector<std::uint64_t>{turn + 1, 2 * turn + 1, 3 * turn + 1,
                                                    4 * turn + 1, 5 * turn + 1}));
  }
}

// With the default speed, reel 1 reads 720 after 24 frames. The next 16 frames read 90, 92, … 120,
// the 17th stays at 120, and the reel ends in state 3.
TEST(Spin, AReelOvershootsAndSettlesOntoItsStop) {
  Harness h;
  h.Press(ControlId::Command1);
  h.session.ForceStops({1, 2, 3, 4, 5});
  h.Press(ControlId::cmd1Line);
  h.Frames(24);
  ASSERT_EQ(h.game.State().ReelPos(1), 720);
  std::vector<int> positions;
  for (int i = 0; i < 17; ++i) {
    h.Frames(1);
    positions.push_back(h.game.State().ReelPos(1));
  }
  std::vector<int> expected;
  for (int p = 90; p <= 120; p += 2) expected.push_back(p);
  expected.push_back(120);
  EXPECT_EQ(positions, expected);
  EXPECT_EQ(h.game.State().ReelState(1), 3);
}

TEST(Spin, OnlyTheExitMarkTakesClicksWhileTheReelsSpin) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdSpin);
  auto& window = h.Window();
  // Walks every control id and checks only the visible ones, so hidden controls may be in any
  // state.
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    if (window.Visible(id)) {
      EXPECT_EQ(window.Enabled(id), id == ControlId::cmdExit) << Layout(id).name;
    }
  }
  // Once the spin settles, every main control is enabled again.
  h.Settle();
  for (ControlId id : kMainControls) EXPECT_TRUE(window.Enabled(id)) << Layout(id).name;
}

TEST(Spin, EveryGameStartsFromTheSameRowAndMayBeGambled) {
  Harness h;
  h.Press(ControlId::Command1);
  // GambleAllowed is cleared first so that the play must be the thing that sets it.
  h.Edit([&](GameState& s) { s.GambleAllowed = kFalse; });
  h.Press(ControlId::cmd3Lines);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(h.game.State().ReelPos(r), 720);
  EXPECT_TRUE(h.game.State().GambleAllowed);
  // Nothing of the last game's result is left to animate while the reels turn.
  for (int r = 1; r <= 5; ++r) {
    EXPECT_FALSE(h.game.State().TutAnimOn(r));
    EXPECT_FALSE(h.game.State().PyrAnimOn(r));
  }
}

// The second Command1, cmdBet20 and cmdSpin come while the reels turn and must change nothing.
// Credits stay 5000 - 20 lines * 1, and the bet per line stays at its default of 1.
TEST(Spin, DisabledKeysIgnoreClicksWhileTheReelsTurn) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdSpin);
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet20);
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.State().Credits, 4980);
  EXPECT_EQ(h.game.State().BetPerLine, 1);
}

// A credit meter and win before a cmdSpin press of 20 lines, the bet key chosen first, and whether
// play starts with the credits left after it.
struct RefusalCase {
  std::string name;
  std::int32_t credits, win;
  ControlId bet;
  bool plays;
  std::int32_t creditsAfter;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class CreditCheck : public ::testing::TestWithParam<RefusalCase> {};

// A play key collects the win first, then plays only what the credit meter covers. Either
// way it cuts the feature fanfare short.
TEST_P(CreditCheck, CollectsThenPlaysOrRefuses) {
  // The bet key comes before the meters are edited, so the bet is set whatever the credit. Lines
  // and the left lamp are set to 20 and 6 even when play is refused, and a refusal is heard as
  // DoubleLoseSound.
  const RefusalCase& c = GetParam();
  Harness h;
  h.Press(c.bet);
  h.Edit([&](GameState& s) {
    s.Credits = c.credits;
    s.Win = c.win;
    s.WinShown = c.win;
  });
  h.session.Cues().Cue(CueId::PlaySoundFeature);
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.State().Credits, c.creditsAfter);
  EXPECT_EQ(h.game.State().Win, 0);
  EXPECT_EQ(h.game.State().WinShown, 0);
  EXPECT_EQ(h.game.State().LinesPlayed, 20);
  EXPECT_EQ(h.game.State().LeftLampIndex, 6);
  EXPECT_EQ(h.game.State().RunningLoop, c.plays ? FrameLoop::Spin : FrameLoop::Main);
  EXPECT_TRUE(h.Heard("PlaySoundButton"));
  EXPECT_EQ(h.Heard("DoubleLoseSound"), !c.plays);
  EXPECT_FALSE(h.Sounding(SoundId::Feature));
}

// With bet 3 a 20-line game costs 60: a win of 50 is refused and stays as credit 50, a win of 60
// plays to 0. With bet 20 the cost is 400, so 400 credits play and 399 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreditCheck,
    ::testing::Values(RefusalCase{"Empty", 0, 0, ControlId::cmdBet1, false, 0},
                      RefusalCase{"WinTooSmall", 0, 50, ControlId::cmdBet3, false, 50},
                      RefusalCase{"WinJustCovers", 0, 60, ControlId::cmdBet3, true, 0},
                      RefusalCase{"CreditsJustCover", 400, 0, ControlId::cmdBet20, true, 0},
                      RefusalCase{"OneShort", 399, 0, ControlId::cmdBet20, false, 399}),
    ::testing::PrintToStringParamName());

// A 20-line game at bet 20 costs 400, leaving 4600. After a bet-1 game TotalBet stays 20, and
// pressing cmdBet5 then shows 5, the bet per line alone.
TEST(Bets, ABetKeyShowsTheBetPerLineUntilTheNextGame) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::cmdBet20);
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(h.game.State().Credits, 4600);
  h.Settle();
  h.Press(ControlId::cmdBet1);
  h.Press(ControlId::cmdSpin);
  h.Settle();
  EXPECT_EQ(h.game.State().TotalBet, 20);
  h.Press(ControlId::cmdBet5);
  EXPECT_EQ(h.game.State().TotalBet, 5);
  EXPECT_EQ(h.game.State().BetPerLine, 5);
  EXPECT_TRUE(h.Heard("PlaySoundButton"));
}

// The same harness serves every key, and with no game yet played TotalBet equals the bet per line
// each time.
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
    EXPECT_EQ(h.game.State().BetPerLine, value);
    EXPECT_EQ(h.game.State().TotalBet, value);
  }
}

// Each credit-in press adds 5000 and cues PlayAddCash, never the button sound.
TEST(CreditIn, EachPressAddsFiveThousandWithItsCue) {
  Harness h;
  h.Press(ControlId::Command1);
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.State().Credits, 10000);
  EXPECT_EQ(h.CountCues("PlayAddCash"), 2u);
  EXPECT_EQ(h.CountCues("PlaySoundButton"), 0u);
}

}  // namespace
}  // namespace velquara
