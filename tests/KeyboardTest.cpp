#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "platform/store/MemoryStore.h"
#include "rules/ControlSets.h"
#include "rules/KeyMap.h"

// Keys and the controller press the same buttons as the mouse, through the same handlers;
// the aids (quick stop, focus, help, volume, autoplay) change no rule.
namespace velquara {
namespace {

using test::Harness;
using C = ControlId;

void Key(Harness& h, velquara::Key key, bool shift = false, bool repeat = false) {
  h.Host().window.QueueKey({key, shift, repeat});
  h.Frames(1);
}

// The reel screen with credit, at rest.
void Ready(Harness& h) {
  h.Press(C::Command1);
}

// Each key does what a click on its button does, on the screen where that button shows.
TEST(Keys, ReachTheSameHandlersAsTheClicks) {
  struct Case {
    const char* name;
    std::vector<C> before;  // clicks that bring the screen up
    velquara::Key key;
    std::function<bool(const GameState&)> done;
  };
  const std::vector<Case> cases{
      {"C puts in credit", {}, Key::C, [](const GameState& s) { return s.Credits == 10000; }},
      {"4 is BET 5", {}, Key::Digit4, [](const GameState& s) { return s.BetPerLine == 5; }},
      {"6 is BET 20", {}, Key::Digit6, [](const GameState& s) { return s.BetPerLine == 20; }},
      {"Q plays one line", {}, Key::Q, [](const GameState& s) { return s.LinesPlayed == 1; }},
      {"R plays ten lines", {}, Key::R, [](const GameState& s) { return s.LinesPlayed == 10; }},
      {"Y plays twenty", {}, Key::Y, [](const GameState& s) { return s.LinesPlayed == 20; }},
      {"D with no win",
       {},
       Key::D,
       [](const GameState& s) { return s.LastRefusal == Refusal::NothingToDouble; }},
      {"F10 opens the menu", {}, Key::F10, [](const GameState& s) { return s.MenuShown != 0; }},
      {"P, the pay table",
       {C::cmdMenu},
       Key::P,
       [](const GameState& s) { return s.PayTableShown != 0; }},
      {"L, the paylines",
       {C::cmdMenu},
       Key::L,
       [](const GameState& s) { return s.PaylinesShown != 0; }},
      {"G, the recall",
       {C::cmdMenu},
       Key::G,
       [](const GameState& s) { return s.RecallShown != 0; }},
      {"1 on the speed column",
       {C::cmdMenu, C::cmdReelSpeed},
       Key::Digit1,
       [](const GameState& s) { return s.ReelSpeed == 70 && !s.ReelSpeedShown; }},
      {"Escape closes the pay table",
       {C::cmdMenu, C::cmdPayTable},
       Key::Escape,
       [](const GameState& s) { return s.MenuShown && !s.PayTableShown; }},
      {"Escape closes the recall",
       {C::cmdMenu, C::cmdRecall},
       Key::Escape,
       [](const GameState& s) { return s.MenuShown && !s.RecallShown; }},
      {"Escape closes the menu",
       {C::cmdMenu},
       Key::Escape,
       [](const GameState& s) { return !s.MenuShown; }},
      {"Escape on the reels does nothing",
       {},
       Key::Escape,
       [](const GameState& s) { return s.Credits == 5000 && !s.MenuShown; }},
      {"Start opens the menu", {}, Key::PadStart, [](const GameState& s) { return s.MenuShown; }},
      {"B closes it", {C::cmdMenu}, Key::PadB, [](const GameState& s) { return !s.MenuShown; }},
      {"Y puts in credit", {}, Key::PadY, [](const GameState& s) { return s.Credits == 10000; }},
      {"the right shoulder bets up",
       {C::cmdBet3},
       Key::PadRightShoulder,
       [](const GameState& s) { return s.BetPerLine == 5; }},
      {"the left shoulder bets down",
       {C::cmdBet3},
       Key::PadLeftShoulder,
       [](const GameState& s) { return s.BetPerLine == 2; }},
  };
  for (const Case& c : cases) {
    Harness h(3);
    Ready(h);
    for (C id : c.before) h.Press(id);
    Key(h, c.key);
    EXPECT_TRUE(c.done(h.game.State())) << c.name;
  }
}

// The gamble table has letters of its own: none of them plays, bets or puts in credit.
TEST(Keys, TheGambleTableHasLettersOfItsOwn) {
  Harness h(3);
  Ready(h);
  h.Play(C::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  Key(h, Key::D);
  ASSERT_TRUE(h.game.State().GambleShown);
  for (velquara::Key k : {Key::R, Key::T, Key::C, Key::Q, Key::Y, Key::Space}) {
    Key(h, k);  // the reel screen's: nothing here
  }
  EXPECT_EQ(h.game.State().Log.cards, 0);
  EXPECT_EQ(h.game.State().Credits, 5000 - 10);
  h.session.ForceCard(3);
  Key(h, Key::U);  // CLUBS
  ASSERT_EQ(h.game.State().Log.cards, 1);
  EXPECT_EQ(h.game.State().Log.gamble[0].guess, 4);
  h.Settle();
  Key(h, Key::K);  // TAKE WIN
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_EQ(h.game.State().Win, 4 * test::kThreeKingsOnTenLines.pay);
}

// A gamble lost, and a key pressed a moment too late, on the reel screen: no game is
// played, no credit put in, whatever the key (the table's own, or the reels' pressed as the
// card turned); a moment later the reels' keys play again.
TEST(Keys, AKeyPressedAsTheGambleEndsNeitherPlaysNorPutsInCredit) {
  for (velquara::Key k : {Key::V, Key::B, Key::H, Key::I, Key::U, Key::S, Key::K, Key::R, Key::T,
                          Key::C, Key::D, Key::Space, Key::Enter}) {
    Harness h(3);
    Ready(h);
    h.Play(C::cmd10Lines, test::kThreeKingsOnTenLines.stops);
    Key(h, Key::D);
    h.session.ForceCard(1);  // a heart
    Key(h, Key::B);          // BLACK: lost
    h.Settle();
    ASSERT_FALSE(h.game.State().GambleShown);
    const GameState before = h.game.State();
    Key(h, k);
    h.Settle();
    EXPECT_EQ(h.game.State().Meters.games, before.Meters.games) << static_cast<int>(k);
    EXPECT_EQ(h.game.State().Credits, before.Credits) << static_cast<int>(k);
    if (k != Key::R) continue;
    h.Frames(40);  // two thirds of a second
    Key(h, k);
    EXPECT_EQ(h.game.State().Meters.games, before.Meters.games + 1);
  }
}

TEST(Keys, SpacePlaysAgainWithTheLastPlayKeyAndAHeldKeyDoesNotRepeat) {
  Harness h(3);
  Ready(h);
  Key(h, Key::Space);  // before any play key: 20 LINES
  EXPECT_EQ(h.game.State().LinesPlayed, 20);
  h.Settle();
  h.Press(C::cmd5Lines);
  h.Settle();
  const std::uint64_t games = h.game.State().Meters.games;
  Key(h, Key::Space);
  EXPECT_EQ(h.game.State().Meters.games, games + 1);
  EXPECT_EQ(h.game.State().LinesPlayed, 5);
  h.Settle();
  for (int i = 0; i < 5; ++i) Key(h, Key::Space, false, true);  // held down
  h.Settle();
  EXPECT_EQ(h.game.State().Meters.games, games + 1);
}

// Stopped early, a game ends exactly as the full spin: same stops, runs, pays and meters.
TEST(Keys, AQuickStopEndsTheGameAsTheFullSpinWould) {
  for (const test::WorkedPay& w :
       {test::kThreeKingsOnTenLines, test::kAllAtStopOne, test::kThreePyramidsOnOneLine}) {
    for (int after : {1, 10, 60}) {
      Harness full(3), quick(3);
      for (Harness* h : {&full, &quick}) {
        Ready(*h);
        h->session.ForceStops(w.stops);
        h->Press(C::cmdSpin);
      }
      quick.Frames(static_cast<std::uint64_t>(after));
      Key(quick, Key::Space);
      full.Settle();
      quick.Settle();
      GameState a = full.game.State(), b = quick.game.State();
      EXPECT_EQ(a, b) << w.name << " stopped " << after << " frames in";
    }
  }
}

TEST(Keys, SpaceDuringTheCountUpShowsTheEndValuesThenPlays) {
  Harness h(3);
  Ready(h);
  h.session.ForceStops(test::kAllAtStopOne.stops);
  h.Press(C::cmdSpin);
  while (h.game.State().RunningLoop != FrameLoop::Main) h.Frames(1);
  ASSERT_LT(h.game.State().WinShown, h.game.State().Win);  // counting
  const std::int32_t win = h.game.State().Win, credits = h.game.State().Credits;
  Key(h, Key::Space);
  EXPECT_EQ(h.game.State().Credits, credits + win - 20);  // collected, and the next stake taken
  EXPECT_EQ(h.game.State().Meters.games, 2u);
}

TEST(Keys, TheFocusRingMovesOverThePressableButtonsAndEnterPressesIt) {
  Harness h(3);
  Ready(h);
  Key(h, Key::Tab);
  ASSERT_TRUE(h.game.aids().focus);
  const C first = *h.game.aids().focus;
  EXPECT_EQ(first, C::cmdSpin);  // the game's keys first, never EXIT
  std::vector<C> seen{first};
  for (int i = 0; i < 40 && (seen.size() == 1 || seen.back() != first); ++i) {
    Key(h, Key::Tab);
    seen.push_back(*h.game.aids().focus);
  }
  EXPECT_EQ(seen.back(), first);  // round again
  for (C id : seen) EXPECT_TRUE(h.Window().Visible(id) && h.Window().Enabled(id));
  EXPECT_EQ(seen.size(), 18u);  // the fifteen main keys, EXIT and AUTOPLAY, and round
  Key(h, Key::Tab, true);       // Shift+Tab goes back
  EXPECT_EQ(*h.game.aids().focus, seen[seen.size() - 2]);
  while (*h.game.aids().focus != C::Command1) Key(h, Key::Right);
  Key(h, Key::Enter);
  EXPECT_EQ(h.game.State().Credits, 10000);

  Harness back(3);
  Ready(back);
  Key(back, Key::Tab, true);  // backwards from no ring: not EXIT either
  EXPECT_NE(*back.game.aids().focus, C::cmdExit);
}

// A host with controls beside the game (the web page's bar) has Tab leave the ring past its
// last key and Shift+Tab before its first; the arrows and the pad still go round, and the
// ring let go comes back from either end.
TEST(Keys, TabLeavesTheRingAtItsEndsForTheHostsControls) {
  Harness h(3);
  Ready(h);
  std::vector<int> left;
  h.game.SetRingEnds([&left](int step) { left.push_back(step); });
  const auto tabOut = [&h](bool shift) {
    C last = *h.game.aids().focus;
    int keys = 0;
    while (h.game.aids().focus && keys < 40) {
      last = *h.game.aids().focus;
      Key(h, Key::Tab, shift);
      ++keys;
    }
    return std::pair{last, keys};
  };
  Key(h, Key::Tab);
  const C first = *h.game.aids().focus;
  const auto [end, forward] = tabOut(false);
  EXPECT_GT(forward, 10);  // through the game's keys first
  EXPECT_EQ(left, std::vector<int>{1});
  EXPECT_FALSE(h.game.aids().focus);

  // Back in from the far end. The arrows go round past the ring's last key and back.
  Key(h, Key::Tab, true);
  ASSERT_TRUE(h.game.aids().focus);
  for (int i = 0; i < 40 && *h.game.aids().focus != end; ++i) Key(h, Key::Right);
  ASSERT_EQ(*h.game.aids().focus, end);
  Key(h, Key::Right);
  ASSERT_TRUE(h.game.aids().focus);
  Key(h, Key::Left);
  EXPECT_EQ(*h.game.aids().focus, end);
  EXPECT_EQ(left.size(), 1u);
  Key(h, Key::Tab);
  EXPECT_EQ(left, (std::vector<int>{1, 1}));

  // In again at the first key, and Shift+Tab out before the ring's first.
  Key(h, Key::Tab);
  ASSERT_EQ(*h.game.aids().focus, first);
  const int backward = tabOut(true).second;
  EXPECT_EQ(left, (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(forward + backward, 18);        // the ring's seventeen keys, one of them twice
  EXPECT_EQ(h.game.State().Credits, 5000);  // nothing pressed on the way
}

// A key ends the game only once the player has said yes; the mouse's click on the mark is
// a click, and ends it at once.
TEST(Keys, EndingTheGameFromTheKeysAsksFirst) {
  const auto ringOnExit = [](Harness& h) {
    Key(h, Key::Tab);
    while (*h.game.aids().focus != C::cmdExit) Key(h, Key::Tab);
    Key(h, Key::Enter);
  };
  {
    Harness h(3);
    Ready(h);
    ringOnExit(h);
    EXPECT_EQ(h.game.aids().askExit, C::cmdExit);
    Key(h, Key::Escape);  // no
    EXPECT_FALSE(h.game.aids().askExit);
    Key(h, Key::Enter);  // the ring is still on EXIT: asked again
    EXPECT_EQ(h.game.aids().askExit, C::cmdExit);
    h.Host().window.QueueKey({Key::Enter, false, false});
    EXPECT_THROW(h.Frames(1), GameEnded);
  }
  {
    Harness h(3);
    Ready(h);
    h.Press(C::cmdMenu);
    Key(h, Key::X);
    EXPECT_EQ(h.game.aids().askExit, C::cmdExitGame);
    Key(h, Key::Space);  // any other key: no, and nothing more
    EXPECT_FALSE(h.game.aids().askExit);
    EXPECT_TRUE(h.game.State().MenuShown);
    Key(h, Key::X);
    h.Host().window.QueueKey({Key::PadA, false, false});
    EXPECT_THROW(h.Frames(1), GameEnded);
  }
  {
    Harness h(3);
    Ready(h);
    h.Click(C::cmdExit);
    EXPECT_THROW(h.Frames(1), GameEnded);
  }
}

// Steered by the ring, ENTER presses the ringed key and nothing else: a ring on a guess
// whose gamble was lost plays no game when ENTER comes a moment late.
TEST(Keys, EnterAfterTheRingedKeyWentPlaysNoGame) {
  Harness h(3);
  Ready(h);
  h.Play(C::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  Key(h, Key::D);
  Key(h, Key::Tab);
  while (*h.game.aids().focus != C::cmdRed) Key(h, Key::Tab);
  h.session.ForceCard(3);  // a club
  Key(h, Key::Enter);      // RED: lost
  h.Settle();
  ASSERT_FALSE(h.game.State().GambleShown);
  const GameState before = h.game.State();
  h.Frames(40);  // past the moment in which any key that stakes is let go
  Key(h, Key::Enter);
  h.Settle();
  EXPECT_EQ(h.game.State().Meters.games, before.Meters.games);
  EXPECT_EQ(h.game.State().Credits, before.Credits);
  ASSERT_TRUE(h.game.aids().focus);  // the ring is back, for the next ENTER
  EXPECT_NE(*h.game.aids().focus, C::cmdExit);
}

TEST(Keys, HelpShowsAndHidesAndEscapeClosesItFirst) {
  Harness h(3);
  Ready(h);
  h.Press(C::cmdMenu);
  Key(h, Key::F1);
  EXPECT_TRUE(h.game.aids().help);
  Key(h, Key::F1);
  EXPECT_FALSE(h.game.aids().help);
  Key(h, Key::F1);
  Key(h, Key::Escape);
  EXPECT_FALSE(h.game.aids().help);
  EXPECT_TRUE(h.game.State().MenuShown);  // the menu stays for the next Escape
}

TEST(Keys, VolumeAndMuteReachEveryVoiceAndAreKept) {
  MemoryStore store;
  {
    Harness h({.seed = 3, .store = &store});
    Ready(h);
    Key(h, Key::Minus);
    Key(h, Key::Minus);
    Key(h, Key::Minus);
    EXPECT_EQ(h.Host().sound.Volume(), 70);
    Key(h, Key::M);
    EXPECT_EQ(h.Host().sound.Volume(), 0);
    EXPECT_TRUE(h.game.aids().muted);
    Key(h, Key::M);
    EXPECT_EQ(h.Host().sound.Volume(), 70);  // back where it was
    Key(h, Key::Plus);
    EXPECT_EQ(h.Host().sound.Volume(), 80);
    for (int i = 0; i < 5; ++i) Key(h, Key::Plus, false, true);  // held: it follows, to 100
    EXPECT_EQ(h.Host().sound.Volume(), 100);
    Key(h, Key::Minus);
    h.Frames(40);  // kept once it has rested
  }
  Harness back({.seed = 3, .store = &store});
  EXPECT_EQ(back.Host().sound.Volume(), 90);
  EXPECT_EQ(back.game.settings().volume, 90);
}

// Opens the autoplay panel with its key, picks the length and the limit, and starts.
void StartAutoplay(Harness& h, C games, C limit) {
  h.Press(C::cmdAutoplay);
  h.Press(games);
  h.Press(limit);
  h.Press(C::cmdAutoStart);
}

TEST(Autoplay, ThePanelChoosesHowLongAndWhenToStopFromClicksKeysOrAController) {
  Harness h(3);
  Ready(h);
  EXPECT_EQ(h.game.aids().autoplayGames, 10);  // ten games and no limit until chosen
  EXPECT_EQ(h.game.aids().autoplayLimit, 0);
  h.Press(C::cmdAutoplay);
  EXPECT_TRUE(h.game.aids().autoplayPanel);
  EXPECT_TRUE(h.Heard("PlaySoundButton"));
  // The panel holds the reel screen's keys while it is open.
  for (C id : {C::cmdSpin, C::cmdBet1, C::Command1, C::cmdMenu, C::cmdExit, C::cmdAutoplay})
    EXPECT_FALSE(h.Window().Visible(id)) << Layout(id).name;
  for (C id : kAutoplayPanelKeys) EXPECT_TRUE(h.Window().Visible(id)) << Layout(id).name;
  h.Press(C::cmdAuto50);
  Key(h, Key::Digit8);  // 10,000
  EXPECT_EQ(h.game.aids().autoplayGames, 50);
  EXPECT_EQ(h.game.aids().autoplayLimit, 10000);
  Key(h, Key::Escape);  // closes it without starting
  EXPECT_FALSE(h.game.aids().autoplayPanel);
  EXPECT_EQ(h.game.autoplay().Left(), 0);
  EXPECT_TRUE(h.Window().Visible(C::cmdSpin));
  // A opens it and starts from it; the choices stay.
  Key(h, Key::A);
  EXPECT_TRUE(h.game.aids().autoplayPanel);
  Key(h, Key::Digit2);
  Key(h, Key::A);
  EXPECT_FALSE(h.game.aids().autoplayPanel);
  EXPECT_EQ(h.game.autoplay().Left(), 24);  // the first game starts in the same frame
  Key(h, Key::A);                           // and stops it
  EXPECT_EQ(h.game.autoplay().Left(), 0);
  h.Settle(100000);
  // The controller: BACK opens, A starts.
  h.session.ForceStops(test::kAllAtStopOne.stops);
  Key(h, Key::PadBack);
  Key(h, Key::PadA);
  EXPECT_EQ(h.game.autoplay().Left(), 24);
  // A click on the autoplay key while a win counts up between its games only stops it.
  while (h.game.State().RunningLoop != FrameLoop::Main) h.Frames(1);
  ASSERT_NE(h.game.State().WinShown, h.game.State().Win);
  ASSERT_GT(h.game.autoplay().Left(), 0);
  h.Press(C::cmdAutoplay);
  EXPECT_EQ(h.game.autoplay().Left(), 0);
  EXPECT_FALSE(h.game.aids().autoplayPanel);
}

TEST(Autoplay, PlaysItsGamesAndStopsOnEachOfItsConditions) {
  {  // all its games, with the bet and lines of the last play
    Harness h(3);
    Ready(h);
    h.Press(C::cmdBet2);
    h.Play(C::cmd3Lines, test::kNothing.stops);
    StartAutoplay(h, C::cmdAuto10, C::cmdAutoNoLimit);
    h.Settle(1000000);
    EXPECT_EQ(h.game.State().Meters.games, 11u);
    EXPECT_EQ(h.game.State().TotalBet, 6);
    EXPECT_EQ(h.game.autoplay().Left(), 0);
  }
  {  // the credit runs out
    Harness h(3);
    h.Press(C::Command1);
    h.Press(C::cmdBet20);
    StartAutoplay(h, C::cmdAuto100, C::cmdAutoNoLimit);
    h.Settle(10000000);
    EXPECT_LT(h.game.State().Credits + h.game.State().Win, 400);
    EXPECT_EQ(h.game.autoplay().Left(), 0);
  }
  {  // free games won: they play, and autoplay stays stopped
    Harness h(3);
    Ready(h);
    h.session.ForceStops(test::kNothing.stops);
    h.session.ForceStops(test::kThreePyramidsOnTenLines.stops);
    StartAutoplay(h, C::cmdAuto25, C::cmdAutoNoLimit);
    h.Settle(1000000);
    EXPECT_EQ(h.game.State().Meters.games, 2u);
    EXPECT_GT(h.game.State().Meters.freeGames, 0u);
    EXPECT_EQ(h.game.autoplay().Left(), 0);
  }
  {  // a win over the limit
    Harness h(3);
    Ready(h);
    h.session.ForceStops(test::kNothing.stops);
    h.session.ForceStops(test::kAllAtStopOne.stops);  // 375
    StartAutoplay(h, C::cmdAuto25, C::cmdAutoLimit100);
    h.Settle(1000000);
    EXPECT_EQ(h.game.State().Meters.games, 2u);
    EXPECT_EQ(h.game.autoplay().Left(), 0);
  }
  {  // the game refuses the play: the meters have no room for what it might pay
    Harness h(3);
    Ready(h);
    h.Edit([&](GameState& s) {
      s.Credits = kMeterMax - 10;
      s.Win = s.WinShown = kMeterMax - 100;
    });
    StartAutoplay(h, C::cmdAuto25, C::cmdAutoNoLimit);
    EXPECT_EQ(h.game.State().LastRefusal, Refusal::MetersFull);
    EXPECT_EQ(h.game.autoplay().Left(), 0);
    h.Frames(10);
    EXPECT_EQ(h.CountCues("DoubleLoseSound"), 1u);  // refused once, not every frame
    EXPECT_EQ(h.game.State().Meters.games, 0u);
  }
  {  // any key or click of the player's
    Harness h(3);
    Ready(h);
    StartAutoplay(h, C::cmdAuto25, C::cmdAutoNoLimit);
    h.Frames(300);
    while (h.game.State().RunningLoop == FrameLoop::Main) h.Frames(1);
    EXPECT_GT(h.game.autoplay().Left(), 0);
    h.Press(C::cmdBet1);  // a click, even on a key that the spin has disabled
    EXPECT_EQ(h.game.autoplay().Left(), 0);
  }
}

}  // namespace
}  // namespace velquara
