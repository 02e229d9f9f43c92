#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"

namespace velquara {
namespace {

using test::Harness;
using C = ControlId;

const std::vector<C> kPlaySet{C::cmdBet1,    C::cmdBet2,   C::cmdBet3,   C::cmdBet5, C::cmdBet10,
                              C::cmdBet20,   C::cmdDouble, C::Command1,  C::cmdSpin, C::cmd15Lines,
                              C::cmd10Lines, C::cmd5Lines, C::cmd3Lines, C::cmd1Line};
const std::vector<C> kMenuSet{C::cmdPayTable, C::cmdPaylines, C::cmdReelSpeed, C::cmdAbout,
                              C::cmdExitGame};
const std::vector<C> kSpeedSet{C::cmdRS1, C::cmdRS2, C::cmdRS3, C::cmdRS4, C::cmdRS5};

// A run of visibility changes: each group shown or hidden in the order given.
struct Shows {
  std::vector<C> ids;
  bool on;
};
std::vector<HeadlessWindow::Change> Visibility(std::initializer_list<Shows> groups) {
  std::vector<HeadlessWindow::Change> out;
  for (const auto& g : groups) {
    for (C id : g.ids)
      out.push_back({HeadlessWindow::Change::Visible, static_cast<std::uint8_t>(id), g.on});
  }
  return out;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Press(C::Command1);
    h.Press(C::cmdBet5);
    h.Press(C::cmd3Lines);
    h.Settle();
  }
  // Presses the key and returns the visibility changes it made.
  std::vector<HeadlessWindow::Change> Press(C id) {
    auto& w = h.session.Host().window;
    w.Changes().clear();
    w.RecordChanges(true);
    const std::size_t before = h.cues.size();
    h.Press(id);
    w.RecordChanges(false);
    EXPECT_EQ(h.CueNamesSince(before).back(), "PlaySoundButton") << Layout(id).name;
    return w.Changes();
  }
  void ExpectOnly(Flag Form1::*open) {
    for (Flag Form1::*f : {&Form1::PayTableShown, &Form1::PaylinesShown, &Form1::AboutShown,
                           &Form1::ReelSpeedShown}) {
      EXPECT_EQ(h.game.*f != 0, f == open);
    }
  }
  Harness h;
};

TEST_F(Menu, OpensAndClosesWithItsKeysInOrder) {
  EXPECT_EQ(Press(C::cmdMenu), Visibility({{{C::cmdMenu}, false},
                                           {kPlaySet, false},
                                           {{C::cmdExit}, false},
                                           {kMenuSet, true},
                                           {{C::cmdCloseMenu}, true}}));
  EXPECT_TRUE(h.game.MenuShown);
  EXPECT_EQ(Press(C::cmdCloseMenu), Visibility({{{C::cmdMenu}, true},
                                                {kPlaySet, true},
                                                {{C::cmdExit}, true},
                                                {kMenuSet, false},
                                                {{C::cmdCloseMenu}, false}}));
  EXPECT_FALSE(h.game.MenuShown);
}

TEST_F(Menu, EachScreenOpensFromTheMenuAndReturnsToIt) {
  struct Case {
    C open, close;
    Flag Form1::*flag;
  };
  Press(C::cmdMenu);
  for (const auto& [open, close, flag] :
       {Case{C::cmdPayTable, C::cmdPTClose, &Form1::PayTableShown},
        Case{C::cmdPaylines, C::cmdPLClose, &Form1::PaylinesShown},
        Case{C::cmdAbout, C::cmdAboutClose, &Form1::AboutShown}}) {
    EXPECT_EQ(Press(open),
              Visibility({{{close}, true}, {kMenuSet, false}, {{C::cmdCloseMenu}, false}}));
    ExpectOnly(flag);
    EXPECT_TRUE(h.game.MenuShown);
    EXPECT_EQ(Press(close),
              Visibility({{{close}, false}, {kMenuSet, true}, {{C::cmdCloseMenu}, true}}));
    ExpectOnly(nullptr);
    EXPECT_TRUE(h.game.MenuShown);
  }
}

TEST_F(Menu, TheSpeedKeysSetTheReelSpeed) {
  struct Case {
    C key;
    std::uint8_t speed;
  };
  Press(C::cmdMenu);
  for (const auto& [key, speed] : {Case{C::cmdRS1, 70}, Case{C::cmdRS2, 60}, Case{C::cmdRS3, 50},
                                   Case{C::cmdRS4, 40}, Case{C::cmdRS5, 30}, Case{C::cmdRS5, 30}}) {
    EXPECT_EQ(Press(C::cmdReelSpeed),
              Visibility({{kSpeedSet, true}, {kMenuSet, false}, {{C::cmdCloseMenu}, false}}));
    ExpectOnly(&Form1::ReelSpeedShown);
    EXPECT_EQ(Press(key),
              Visibility({{kSpeedSet, false}, {kMenuSet, true}, {{C::cmdCloseMenu}, true}}));
    EXPECT_EQ(h.game.ReelSpeed, speed);
    ExpectOnly(nullptr);
  }
}

TEST_F(Menu, LeavesTheMetersAlone) {
  const auto before = [&] {
    return std::vector<std::int64_t>{h.game.Credits, h.game.Win, h.game.TotalBet, h.game.BetPerLine,
                                     h.game.LinesPlayed};
  };
  const auto start = before();
  for (C id : {C::cmdMenu, C::cmdPayTable, C::cmdPTClose, C::cmdPaylines, C::cmdPLClose,
               C::cmdAbout, C::cmdAboutClose, C::cmdReelSpeed, C::cmdRS3, C::cmdCloseMenu}) {
    h.Press(id);
    EXPECT_EQ(before(), start) << Layout(id).name;
  }
}

TEST_F(Menu, HiddenKeysDoNothing) {
  h.Press(C::cmdPayTable);  // the menu is closed
  EXPECT_FALSE(h.game.PayTableShown);
  Press(C::cmdMenu);
  h.Press(C::cmdSpin);  // hidden under the menu
  h.Press(C::cmdRS1);   // the speed panel is closed
  EXPECT_EQ(h.game.RunningLoop, FrameLoop::Main);
  EXPECT_EQ(h.game.ReelSpeed, 30);
  Press(C::cmdAbout);
  h.Press(C::cmdExitGame);  // covered by the about picture: hidden
  EXPECT_TRUE(h.game.AboutShown);
}

TEST_F(Menu, TheNewSpeedTurnsTheNextGame) {
  Press(C::cmdMenu);
  Press(C::cmdReelSpeed);
  Press(C::cmdRS1);
  Press(C::cmdCloseMenu);
  h.Press(C::cmd1Line);
  h.Frames(1);
  EXPECT_EQ(h.game.ReelPos(1), 720 - 70);
}

TEST(StartUpPicture, CoversTheFirstFiveSecondsWhileTheGamePlays) {
  Harness h;
  EXPECT_TRUE(h.game.SplashShown);
  h.Press(C::Command1);  // acts on the game underneath
  EXPECT_EQ(h.game.Credits, 5000);
  // Frame k is composed at (k - 1) x 1000/60 ms; the timer fires at 5000 ms, in frame 301.
  h.Frames(299);
  EXPECT_TRUE(h.game.SplashShown);
  EXPECT_TRUE(h.session.Host().window.TimerEnabled(TimerId::TimerSScreen));
  h.Frames(1);
  EXPECT_EQ(h.Frame(), 301u);
  EXPECT_FALSE(h.game.SplashShown);
  EXPECT_FALSE(h.session.Host().window.TimerEnabled(TimerId::TimerSScreen));
  h.Frames(600);
  EXPECT_FALSE(h.game.SplashShown);
}

TEST(Controls, StartAsDesigned) {
  Harness h;
  auto& w = h.session.Host().window;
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
  auto check = [&](const char* where) {
    auto& w = h.session.Host().window;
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
  for (C id : {C::cmdMenu, C::cmdPayTable, C::cmdPTClose, C::cmdPaylines, C::cmdPLClose,
               C::cmdAbout, C::cmdAboutClose, C::cmdReelSpeed}) {
    h.Press(id);
    check(Layout(id).name);
  }
  h.Press(C::cmdRS2);
  h.Press(C::cmdCloseMenu);
  h.game.Win = 10;
  h.game.WinShown = 10;
  h.game.GambleAllowed = kTrue;
  h.Press(C::cmdDouble);
  check("gamble");
}

}  // namespace
}  // namespace velquara
