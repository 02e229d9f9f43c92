#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/NullDrawing.h"
#include "rules/Autoplay.h"
#include "rules/ControlSync.h"
#include "rules/Cues.h"

namespace velquara {
namespace {

using C = ControlId;

// ---- Autoplay on its own: what it asks to press, frame by frame

// An idle game on the reels with credit for the next game.
GameState Ready() {
  GameState s;
  s.SplashShown = kFalse;
  s.SplashTimerOn = kFalse;
  s.Credits = 100;
  s.BetPerLine = 1;
  return s;
}

struct StepCase {
  const char* what;
  void (*change)(GameState&);  // the state as the next step finds it
  ControlContext context;
  ControlId key;
  std::int64_t limit;
  std::optional<ControlId> pressed;
  bool runningAfter;
};

const StepCase kSteps[] = {
    {"presses the play key when the game is idle",
     [](GameState&) {},
     {},
     C::cmdSpin,
     0,
     C::cmdSpin,
     true},
    {"waits while the reels spin",
     [](GameState& s) { s.RunningLoop = FrameLoop::Spin; },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     true},
    {"waits while the win counts up",
     [](GameState& s) { s.Win = 5; },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     true},
    {"waits while the key may not be pressed: the panel is over it",
     [](GameState&) {},
     {.autoplayPanel = true},
     C::cmd5Lines,
     0,
     std::nullopt,
     true},
    {"waits on the menu",
     [](GameState& s) { s.MenuShown = kTrue; },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     true},
    {"never gambles: it waits under the gamble table",
     [](GameState& s) { s.GambleShown = kTrue; },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     true},
    {"never presses anything but a play key",
     [](GameState&) {},
     {},
     C::cmdDouble,
     0,
     std::nullopt,
     false},
    {"stops when credit does not cover the stake",
     [](GameState& s) {
       s.Credits = 19;
       s.BetPerLine = 1;
     },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     false},
    {"stops once free games it won have played",
     [](GameState& s) {
       ++s.Meters.games;
       s.Log.freeGames = 10;
     },
     {},
     C::cmdSpin,
     0,
     std::nullopt,
     false},
    {"stops at a win over the limit",
     [](GameState& s) {
       ++s.Meters.games;
       s.Log.game.pay = 60;
       s.Log.freePaid = 41;
     },
     {},
     C::cmdSpin,
     100,
     std::nullopt,
     false},
    {"goes on at a win of the limit itself",
     [](GameState& s) {
       ++s.Meters.games;
       s.Log.game.pay = 100;
     },
     {},
     C::cmdSpin,
     100,
     C::cmdSpin,
     true},
    {"goes on at any win without a limit",
     [](GameState& s) {
       ++s.Meters.games;
       s.Log.game.pay = 5000;
     },
     {},
     C::cmdSpin,
     0,
     C::cmdSpin,
     true},
};

TEST(Autoplay, EachStepPressesWaitsOrStops) {
  for (const StepCase& c : kSteps) {
    GameState s = Ready();
    Autoplay autoplay;
    autoplay.Start(10, s);
    c.change(s);
    const std::optional<ControlId> pressed = autoplay.Step(s, c.context, c.key, c.limit);
    EXPECT_EQ(pressed, c.pressed) << c.what;
    EXPECT_EQ(autoplay.Running(), c.runningAfter) << c.what;
    EXPECT_EQ(autoplay.Left(), !c.runningAfter ? 0 : pressed ? 9 : 10) << c.what;
  }
}

TEST(Autoplay, StopsAtTheCountItWasGiven) {
  GameState s = Ready();
  Autoplay autoplay;
  autoplay.Start(3, s);
  for (int game = 1; game <= 3; ++game) {
    EXPECT_EQ(autoplay.Step(s, {}, C::cmd10Lines, 0), C::cmd10Lines) << game;
    autoplay.Pressed(s, false);
    s.RunningLoop = FrameLoop::Spin;  // the game is played
    EXPECT_EQ(autoplay.Step(s, {}, C::cmd10Lines, 0), std::nullopt) << "one press a game";
    s.RunningLoop = FrameLoop::Main;
    ++s.Meters.games;
  }
  EXPECT_FALSE(autoplay.Running());
  EXPECT_EQ(autoplay.Step(s, {}, C::cmd10Lines, 0), std::nullopt);
}

TEST(Autoplay, APressTheGameRefusedEndsIt) {
  struct Case {
    Refusal refusal;
    bool unkept;
    bool runningAfter;
  };
  for (const Case& c :
       {Case{Refusal::None, false, true}, Case{Refusal::MetersFull, false, false},
        Case{Refusal::NotEnoughCredit, false, false}, Case{Refusal::None, true, false}}) {
    GameState s = Ready();
    Autoplay autoplay;
    autoplay.Start(5, s);
    ASSERT_EQ(autoplay.Step(s, {}, C::cmdSpin, 0), C::cmdSpin);
    s.LastRefusal = c.refusal;
    autoplay.Pressed(s, c.unkept);
    EXPECT_EQ(autoplay.Running(), c.runningAfter)
        << static_cast<int>(c.refusal) << " unkept " << c.unkept;
  }
}

TEST(Autoplay, StopSaysWhetherItWasRunning) {
  Autoplay autoplay;
  EXPECT_FALSE(autoplay.Stop());
  autoplay.Start(2, Ready());
  EXPECT_TRUE(autoplay.Stop());
  EXPECT_FALSE(autoplay.Running());
}

// ---- May this be pressed: the state's answer, which the window only shows

// Whatever the window's copy of the buttons says, a click is taken on the state's word: a bet
// key the window was made to enable while the reels spin still does nothing.
TEST(Pressable, AClickIsTakenOnTheStatesWordNotTheWindows) {
  test::Harness h;
  h.Press(C::Command1);
  h.session.ForceStops({1, 1, 1, 1, 1});
  h.Press(C::cmdSpin);
  ASSERT_EQ(h.game.State().RunningLoop, FrameLoop::Spin);
  h.Window().SetEnabled(C::cmdBet5, true);
  h.Press(C::cmdBet5);
  EXPECT_EQ(h.game.State().BetPerLine, 1);
  // And the other way: a key the state allows is taken though the window shows it disabled.
  h.Settle();
  h.Window().SetEnabled(C::cmdBet5, false);
  h.Window().SetVisible(C::cmdBet5, false);
  h.Press(C::cmdBet5);
  EXPECT_EQ(h.game.State().BetPerLine, 5);
}

// After every step of the game the window shows exactly what the state says may be pressed.
TEST(Pressable, TheWindowShowsWhatTheStateSays) {
  test::Harness h;
  const auto agrees = [&](const char* when) {
    const ControlContext context{h.game.aids().autoplayPanel, false};
    for (std::size_t i = 0; i < kControlCount; ++i) {
      const auto id = static_cast<ControlId>(i);
      EXPECT_EQ(Pressable(h.game.State(), context, id),
                h.Window().Visible(id) && h.Window().Enabled(id))
          << when << ": " << Layout(id).name;
    }
  };
  agrees("at the start");
  h.Press(C::Command1);
  h.session.ForceStops({1, 1, 1, 1, 1});
  h.Press(C::cmdSpin);
  agrees("while the reels spin");
  h.Settle();
  h.Press(C::cmdMenu);
  agrees("on the menu");
  h.Press(C::cmdPayTable);
  agrees("on the pay table");
  h.Press(C::cmdPTClose);
  h.Press(C::cmdCloseMenu);
  h.Press(C::cmdAutoplay);
  agrees("with the autoplay panel open");
}

// Two clicks in one frame are taken in turn, each on the state the first left: a key the
// first took away is turned down, one it brought up is pressed.
TEST(Commands, ClicksOfOneFrameAreTakenInTurnOnTheStateTheFirstLeft) {
  test::Harness h;
  h.Press(C::Command1);
  h.session.ForceStops({1, 1, 1, 1, 1});
  h.Click(C::cmdSpin);
  h.Click(C::cmdBet5);  // the reels spin by the time it is taken
  h.Frames(1);
  EXPECT_EQ(h.game.State().RunningLoop, FrameLoop::Spin);
  EXPECT_EQ(h.game.State().BetPerLine, 1);
  h.Settle();
  h.Click(C::cmdMenu);
  h.Click(C::cmdPayTable);  // hidden until the menu opens
  h.Frames(1);
  EXPECT_NE(h.game.State().PayTableShown, kFalse);
}

// ---- The start-up picture: a person's press shows the game, a script's reaches it

TEST(StartUpPicture, APersonsPressEndsItAndPressesNothing) {
  struct Case {
    const char* name;
    std::function<void(test::Harness&)> press;
  };
  const std::vector<Case> cases{
      {"a click on 20 LINES", [](test::Harness& h) { h.Click(C::cmdSpin); }},
      {"a click on CREDIT", [](test::Harness& h) { h.Click(C::Command1); }},
      {"a tap where no key is shown", [](test::Harness& h) { h.Click(C::cmdPayTable); }},
      {"SPACE", [](test::Harness& h) { h.Window().QueueKey({Key::Space}); }},
      {"the controller's A", [](test::Harness& h) { h.Window().QueueKey({Key::PadA}); }},
  };
  for (const Case& c : cases) {
    test::Harness h;
    h.game.PressesFromScript(false);
    h.Edit([](GameState& s) { s.Credits = 5000; });
    ASSERT_TRUE(h.game.State().SplashShown);
    c.press(h);
    h.Frames(1);
    EXPECT_FALSE(h.game.State().SplashShown) << c.name;
    EXPECT_EQ(h.game.State().Credits, 5000) << c.name;
    EXPECT_EQ(h.game.State().Meters.games, 0u) << c.name;
    h.Click(C::cmdSpin);  // now seen: pressed
    h.Frames(1);
    EXPECT_EQ(h.game.State().Credits, 4980) << c.name;
  }
}

// A recorded session's clicks reach the game under the picture, as they were recorded.
TEST(StartUpPicture, AScriptsClickReachesTheGameUnderIt) {
  test::Harness h;
  h.Edit([](GameState& s) { s.Credits = 5000; });
  h.Click(C::cmdSpin);
  h.Frames(1);
  EXPECT_EQ(h.game.State().Credits, 4980);
  EXPECT_TRUE(h.game.State().SplashShown);
}

// ---- Cues: wherever the host sends them

// Records the cues by routine name, the buffers readied and the display being taken, in turn.
struct Listing {
  std::vector<std::string> seen;
};

class ListingCues final : public ICueSink {
 public:
  explicit ListingCues(Listing& list) : list_(list) {}
  void Cue(CueId cue) override {
    list_.seen.emplace_back(kCues[static_cast<std::size_t>(cue)].name);
  }
  void CreateSoundBuffers(std::size_t first, std::size_t last) override {
    list_.seen.push_back("buffers " + std::to_string(first) + "-" + std::to_string(last));
  }

 private:
  Listing& list_;
};

class ListingDisplay final : public NullDrawing {
 public:
  explicit ListingDisplay(Listing& list) : list_(list) {}
  void SetUpDisplay() override { list_.seen.emplace_back("display"); }

 private:
  Listing& list_;
};

TEST(Cues, GoToTheSinkTheHostGivesWithItsBuffersReadiedAroundTheDisplay) {
  HeadlessPlatform host(1, kControls, kTimers);
  Listing list;
  ListingCues cues(list);
  ListingDisplay display(list);
  Form1 game(host.View(display), cues);
  game.StartUp();
  EXPECT_EQ(list.seen, (std::vector<std::string>{"buffers 0-6", "display", "buffers 6-8"}));
  list.seen.clear();
  host.window.QueueClick(C::Command1);  // a person's first press only ends the start-up picture
  host.window.QueueClick(C::Command1);
  game.FramePass();
  EXPECT_NE(std::find(list.seen.begin(), list.seen.end(), "PlayAddCash"), list.seen.end());
  EXPECT_TRUE(host.sound.Buffers().empty()) << "no buffer is made but by the sink";
}

}  // namespace
}  // namespace velquara
