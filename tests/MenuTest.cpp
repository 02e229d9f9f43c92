/*
 * Drives the game through a test harness to check its menu screens: the buttons each key leaves
 * visible, the panel flags, the stored reel speed, the start-up picture's timer, the starting
 * layout and that visible buttons never overlap. The Menu fixture plays one game before each test,
 * and its Press helper gathers the visible buttons after a key, so whole screens can be compared
 * with the sets built below.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Harness.h"

namespace velquara {
namespace {

using test::Harness;
using C = ControlId;

// Play keys on the reel screen. Union merges them with each screen's extra keys before comparing.
const std::vector<C> kPlaySet{C::cmdBet1,    C::cmdBet2,   C::cmdBet3,   C::cmdBet5, C::cmdBet10,
                              C::cmdBet20,   C::cmdDouble, C::Command1,  C::cmdSpin, C::cmd15Lines,
                              C::cmd10Lines, C::cmd5Lines, C::cmd3Lines, C::cmd1Line};
const std::vector<C> kMenuSet{C::cmdPayTable, C::cmdPaylines, C::cmdReelSpeed, C::cmdAbout,
                              C::cmdExitGame, C::cmdRecall,   C::cmdRecords};
const std::vector<C> kSpeedSet{C::cmdRS1, C::cmdRS2, C::cmdRS3, C::cmdRS4, C::cmdRS5};

// A set makes the comparison ignore order and collapse any key listed twice.
std::set<C> Union(std::initializer_list<std::vector<C>> sets) {
  std::set<C> out;
  for (const auto& set : sets) out.insert(set.begin(), set.end());
  return out;
}

// What the player can press on each screen.
const std::set<C> kReelScreen = Union({kPlaySet, {C::cmdMenu, C::cmdExit, C::cmdAutoplay}});
const std::set<C> kMenuScreen = Union({kMenuSet, {C::cmdCloseMenu}});

class Menu : public ::testing::Test {
 protected:
  // Command1 puts 5000 credits in, and a bet of 5 on 3 lines starts a game. Settle lets that game
  // finish, so every test begins at rest.
  void SetUp() override {
    h.Press(C::Command1);
    h.Press(C::cmdBet5);
    h.Press(C::cmd3Lines);
    h.Settle();
  }
  // Presses the key and returns the buttons shown after it.
  std::set<C> Press(C id) {
    // Only a key the game handles sounds the button cue. The key's name labels a failure.
    h.Press(id);
    EXPECT_TRUE(h.Heard("PlaySoundButton")) << Layout(id).name;
    std::set<C> shown;
    for (std::size_t i = 0; i < kControlCount; ++i) {
      if (h.Window().Visible(static_cast<C>(i))) shown.insert(static_cast<C>(i));
    }
    return shown;
  }
  // Checks the four panel flags: only the one `open` points at may be set, and nullptr means none
  // is.
  void ExpectOnly(Flag GameState::*open) {
    for (Flag GameState::*f : {&GameState::PayTableShown, &GameState::PaylinesShown,
                               &GameState::AboutShown, &GameState::ReelSpeedShown}) {
      EXPECT_EQ(h.game.State().*f != 0, f == open);
    }
  }
  Harness h;
};

TEST_F(Menu, OpensAndClosesWithItsKeys) {
  EXPECT_EQ(Press(C::cmdMenu), kMenuScreen);
  EXPECT_TRUE(h.game.State().MenuShown);
  EXPECT_EQ(Press(C::cmdCloseMenu), kReelScreen);
  EXPECT_FALSE(h.game.State().MenuShown);
}

TEST_F(Menu, EachScreenOpensFromTheMenuAndReturnsToIt) {
  struct Case {
    C open, close;
    Flag GameState::*flag;
  };
  Press(C::cmdMenu);
  // Each panel hides the menu's buttons and shows only its close key while MenuShown stays set.
  // Its close key brings the menu screen back.
  for (const auto& [open, close, flag] :
       {Case{C::cmdPayTable, C::cmdPTClose, &GameState::PayTableShown},
        Case{C::cmdPaylines, C::cmdPLClose, &GameState::PaylinesShown},
        Case{C::cmdAbout, C::cmdAboutClose, &GameState::AboutShown}}) {
    EXPECT_EQ(Press(open), std::set<C>{close});
    ExpectOnly(flag);
    EXPECT_TRUE(h.game.State().MenuShown);
    EXPECT_EQ(Press(close), kMenuScreen);
    ExpectOnly(nullptr);
    EXPECT_TRUE(h.game.State().MenuShown);
  }
}

TEST_F(Menu, TheSpeedKeysSetTheReelSpeed) {
  struct Case {
    C key;
    std::uint8_t speed;
  };
  Press(C::cmdMenu);
  // Each speed key shuts the panel, so it is reopened every round. RS1 stores 70, stepping down to
  // 30 at RS5, and RS5 comes twice to press the speed already set.
  for (const auto& [key, speed] : {Case{C::cmdRS1, 70}, Case{C::cmdRS2, 60}, Case{C::cmdRS3, 50},
                                   Case{C::cmdRS4, 40}, Case{C::cmdRS5, 30}, Case{C::cmdRS5, 30}}) {
    EXPECT_EQ(Press(C::cmdReelSpeed), Union({kSpeedSet}));
    ExpectOnly(&GameState::ReelSpeedShown);
    EXPECT_EQ(Press(key), kMenuScreen);
    EXPECT_EQ(h.game.State().ReelSpeed, speed);
    ExpectOnly(nullptr);
  }
}

TEST_F(Menu, LeavesTheMetersAlone) {
  const auto before = [&] {
    return std::vector<std::int64_t>{h.game.State().Credits, h.game.State().Win,
                                     h.game.State().TotalBet, h.game.State().BetPerLine,
                                     h.game.State().LinesPlayed};
  };
  const auto start = before();
  for (C id : {C::cmdMenu, C::cmdPayTable, C::cmdPTClose, C::cmdPaylines, C::cmdPLClose,
               C::cmdAbout, C::cmdAboutClose, C::cmdReelSpeed, C::cmdRS3, C::cmdCloseMenu}) {
    h.Press(id);
    EXPECT_EQ(before(), start) << Layout(id).name;
  }
}

TEST_F(Menu, HiddenKeysDoNothing) {
  // Raw h.Press is used where the key must be ignored, since the fixture's Press would expect the
  // button cue.
  h.Press(C::cmdPayTable);  // the menu is closed
  EXPECT_FALSE(h.game.State().PayTableShown);
  Press(C::cmdMenu);
  h.Press(C::cmdSpin);  // hidden under the menu
  h.Press(C::cmdRS1);   // the speed panel is closed
  // The main loop means cmdSpin started no game. 30 is the speed the fixture's game keeps, so
  // cmdRS1 changed nothing.
  EXPECT_EQ(h.game.State().RunningLoop, FrameLoop::Main);
  EXPECT_EQ(h.game.State().ReelSpeed, 30);
  Press(C::cmdAbout);
  h.Press(C::cmdExitGame);  // covered by the about picture: hidden
  EXPECT_TRUE(h.game.State().AboutShown);
}

TEST_F(Menu, TheNewSpeedTurnsTheNextGame) {
  Press(C::cmdMenu);
  Press(C::cmdReelSpeed);
  Press(C::cmdRS1);
  Press(C::cmdCloseMenu);
  h.Press(C::cmd1Line);
  h.Frames(1);
  // One frame into the one-line game, reel 1 has moved one step at speed 70: 720 - 70 = 650.
  EXPECT_EQ(h.game.State().ReelPos(1), 720 - 70);
}

TEST(StartUpPicture, CoversTheFirstFiveSecondsWhileTheGamePlays) {
  Harness h;
  EXPECT_TRUE(h.game.State().SplashShown);
  h.Press(C::Command1);  // acts on the game underneath
  EXPECT_EQ(h.game.State().Credits, 5000);
  // Frame k is composed at (k - 1) x 1000/60 ms; the timer fires at 5000 ms, in frame 301.
  h.Frames(299);
  EXPECT_TRUE(h.game.State().SplashShown);
  EXPECT_TRUE(h.Window().TimerEnabled(TimerId::TimerSScreen));
  h.Frames(1);
  EXPECT_EQ(h.Frame(), 301u);
  EXPECT_FALSE(h.game.State().SplashShown);
  EXPECT_FALSE(h.Window().TimerEnabled(TimerId::TimerSScreen));
  h.Frames(600);
  EXPECT_FALSE(h.game.State().SplashShown);
}

TEST(Controls, StartAsDesigned) {
  Harness h;
  auto& w = h.Window();
  // Every control starts with its table visibility and enabled, and its name maps back to the same
  // id.
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    EXPECT_EQ(w.Visible(id), kControls[i].visible) << kControls[i].name;
    EXPECT_TRUE(w.Enabled(id)) << kControls[i].name;
    EXPECT_EQ(ControlByName(kControls[i].name), id);
  }
  EXPECT_FALSE(w.TimerEnabled(TimerId::timCardShow));
  EXPECT_TRUE(w.TimerEnabled(TimerId::DoubleTimer));
  EXPECT_TRUE(w.TimerEnabled(TimerId::TimerSScreen));
}

TEST(Controls, OverlappingGroupsAreNeverVisibleTogether) {
  // Walk through every screen and check no two visible buttons overlap.
  Harness h;
  // Compares each pair once. Rectangles count as overlapping only where they share interior, so
  // buttons whose edges merely touch pass.
  auto check = [&](const char* where) {
    auto& w = h.Window();
    for (std::size_t a = 0; a < kControlCount; ++a) {
      for (std::size_t b = a + 1; b < kControlCount; ++b) {
        if (!w.Visible(static_cast<C>(a)) || !w.Visible(static_cast<C>(b))) continue;
        const auto& p = kControls[a];
        const auto& q = kControls[b];
        const bool overlap =
            p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
        EXPECT_FALSE(overlap) << where << ": " << p.name << " and " << q.name;
      }
    }
  };
  check("reel screen");
  // Each key's screen is checked under that key's name. cmdRS2 then shuts the speed panel before
  // the menu is closed.
  for (C id : {C::cmdMenu, C::cmdPayTable, C::cmdPTClose, C::cmdPaylines, C::cmdPLClose,
               C::cmdAbout, C::cmdAboutClose, C::cmdRecords, C::cmdRecordsClose, C::cmdReelSpeed}) {
    h.Press(id);
    check(Layout(id).name);
  }
  h.Press(C::cmdRS2);
  h.Press(C::cmdCloseMenu);
  // A forced win with gambling allowed lets DOUBLE open the gamble screen for the last check.
  h.Edit([&](GameState& s) {
    s.Win = 10;
    s.WinShown = 10;
    s.GambleAllowed = kTrue;
  });
  h.Press(C::cmdDouble);
  check("gamble");
}

}  // namespace
}  // namespace velquara
