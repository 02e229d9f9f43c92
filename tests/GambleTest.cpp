/*
 * Drives the gamble through the test harness: each test wins an amount, opens the gamble with the
 * double key, forces the next card with ForceCard and presses a guess key, then checks the
 * gamble's state, its sound cues and which controls are shown. Payouts are not hard-coded. Each
 * one comes from the worked guess pays, so a guess's multiplier on a card (zero on a loss) times
 * the stake gives the expected gamble win.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "WorkedPays.h"

namespace velquara {
namespace {

using test::GuessPay;
using test::GuessPayOf;
using test::Harness;

// A game that has just won `win` and may gamble it.
class Gamble : public ::testing::Test {
 protected:
  // Plays one real one-line game first, so the game has a finished result. It then overwrites the
  // win and its meter, so the gamble opens on exactly win with no count-up pending.
  void Won(std::int32_t win) {
    h.Press(ControlId::Command1);
    h.Press(ControlId::cmd1Line);
    h.Settle();
    h.Edit([&](GameState& s) {
      s.Win = win;
      s.WinShown = win;
    });
  }
  HeadlessWindow& Window() { return h.Window(); }
  // The card is forced before the key is pressed, so the press turns up that card.
  void Guess(ControlId key, int card) {
    h.session.ForceCard(card);
    h.Press(key);
  }
  // Frames until the card is turned face down again.
  void EndCardShow() {
    // Capped at 200 frames so a card that never turns back cannot hang the test; the assertions
    // that follow then fail instead.
    for (int i = 0; i < 200 && h.game.State().CardShown != 0; ++i) h.Frames(1);
  }
  Harness h;
};

// Both refusals give the lose sound. The second shows that, after a take, the same win can no
// longer be gambled, and that the refused press makes no button sound in its frame.
TEST_F(Gamble, RefusedWithoutAWinOrASecondTime) {
  h.Press(ControlId::cmdDouble);
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_TRUE(h.Heard("DoubleLoseSound"));

  Won(10);
  h.Press(ControlId::cmdDouble);
  h.Press(ControlId::cmdTakeWin);
  h.Settle();
  h.Press(ControlId::cmdDouble);
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_TRUE(h.game.State().ReelsShown);
  EXPECT_TRUE(h.Heard("DoubleLoseSound"));
  EXPECT_FALSE(h.Heard("PlaySoundButton"));
}

TEST_F(Gamble, ColourThenSuitThenTake) {
  Won(10);
  h.Press(ControlId::cmdDouble);
  EXPECT_TRUE(h.game.State().GambleShown);
  EXPECT_FALSE(h.game.State().ReelsShown);
  EXPECT_EQ(h.game.State().GambleWin, 10);

  // Each expected amount is computed before its guess. The second guess multiplies the first one's
  // result: 10 times red's multiplier against card 2 becomes the stake that spades multiplies.
  const std::int32_t red = 10 * GuessPayOf(ControlId::cmdRed)->Against(2);
  Guess(ControlId::cmdRed, 2);  // diamonds
  EXPECT_EQ(h.game.State().GambleWin, red);
  EXPECT_TRUE(h.Heard("DoubleWinSound"));
  EndCardShow();
  const std::int32_t spades = red * GuessPayOf(ControlId::CmdSpades)->Against(4);
  Guess(ControlId::CmdSpades, 4);
  EXPECT_EQ(h.game.State().GambleWin, spades);
  EndCardShow();
  // Taking moves the gamble win into Win and resets WinShown to 0, so the meter counts the new
  // amount up again during Settle.
  h.Press(ControlId::cmdTakeWin);
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_TRUE(h.game.State().ReelsShown);
  EXPECT_FALSE(h.game.State().GambleAllowed);
  EXPECT_EQ(h.game.State().Win, spades);
  EXPECT_EQ(h.game.State().WinShown, 0);
  h.Settle();
  EXPECT_EQ(h.game.State().WinShown, spades);
  EXPECT_EQ(h.game.State().Credits, 4999);
}

TEST_F(Gamble, AWrongGuessLosesAtOnceAndClosesAfterTheCardShow) {
  Won(10);
  h.Press(ControlId::cmdDouble);
  Guess(ControlId::cmdBlack, 1);
  // The frame number at the guess, to measure how long the losing card stays shown before the
  // gamble closes.
  const std::uint64_t guessed = h.Frame();
  EXPECT_EQ(h.game.State().GambleWin, 0);
  EXPECT_EQ(h.game.State().CardShowCount, 4);
  EXPECT_EQ(h.game.State().CardShown, 1);
  EXPECT_TRUE(h.Heard("DoubleLoseSound"));
  while (h.game.State().GambleShown) h.Frames(1);
  // The card shows for one second: 60 frames of 1000/60 ms.
  EXPECT_EQ(h.Frame() - guessed, 60u);
  EXPECT_EQ(h.game.State().Win, 0);
  EXPECT_EQ(h.game.State().Credits, 4999);
  EXPECT_EQ(h.game.State().CardShowCount, 5);
}

TEST_F(Gamble, FiveRightGuessesCloseByThemselves) {
  Won(3);
  h.Press(ControlId::cmdDouble);
  struct Step {
    ControlId key;
    int card;
  };
  std::int32_t expected = 3;
  // Each step picks a card its key wins on, as the ASSERT_NE below checks, so the product of five
  // multipliers is what the fifth right guess closes with.
  for (const auto& [key, card] :
       {Step{ControlId::cmdHearts, 1}, Step{ControlId::cmdDiamonds, 2},
        Step{ControlId::cmdClubs, 3}, Step{ControlId::CmdSpades, 4}, Step{ControlId::cmdRed, 1}}) {
    ASSERT_TRUE(h.game.State().GambleShown);
    ASSERT_NE(GuessPayOf(key)->Against(card), 0) << Layout(key).name << " loses on " << card;
    expected *= GuessPayOf(key)->Against(card);
    Guess(key, card);
    EndCardShow();
  }
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_EQ(h.game.State().Win, expected);
  EXPECT_EQ(h.game.State().CardShowCount, 5);
}

TEST_F(Gamble, EveryGuessAgainstEveryCard) {
  for (const GuessPay& guess : test::kGuessPays) {
    for (int card = 1; card <= 4; ++card) {
      // A fresh harness for each pair, so sounds and card history from one case cannot show up in
      // the next. The win and GambleAllowed are set directly instead of playing a game.
      Harness g;
      g.Edit([&](GameState& s) {
        s.Win = 7;
        s.WinShown = 7;
        s.GambleAllowed = kTrue;
      });
      g.Press(ControlId::cmdDouble);
      g.session.ForceCard(card);
      g.Press(guess.key);
      const bool right = guess.Against(card) != 0;
      EXPECT_EQ(g.game.State().GambleWin, 7 * guess.Against(card))
          << Layout(guess.key).name << " card " << card;
      EXPECT_TRUE(g.Heard(right ? "DoubleWinSound" : "DoubleLoseSound"));
      EXPECT_FALSE(g.Heard(right ? "DoubleLoseSound" : "DoubleWinSound"));
    }
  }
}

TEST_F(Gamble, TheHistoryShiftsAndOutlivesTheGamble) {
  // Trace: history {2,1,0,1,3} with card 4 drawn becomes {3,2,1,0,1}. The old entries move one
  // place along, the last one drops, and 3 enters at the front.
  EXPECT_EQ(h.game.State().CardHistory, (Array1<std::uint8_t, 5>{{2, 1, 0, 1, 3}}));
  Won(10);
  h.Press(ControlId::cmdDouble);
  Guess(ControlId::cmdRed, 4);  // spades: lost
  EXPECT_EQ(h.game.State().CardHistory, (Array1<std::uint8_t, 5>{{3, 2, 1, 0, 1}}));
  EndCardShow();
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_EQ(h.game.State().CardHistory, (Array1<std::uint8_t, 5>{{3, 2, 1, 0, 1}}));
}

TEST_F(Gamble, OpeningCompletesTheMeterAndSilencesTheTickAndTheFanfare) {
  Won(0);
  h.Edit([&](GameState& s) {
    s.Win = 500;
    s.WinShown = 0;
  });
  // Three frames leave the meter part way with the tick sounding. The feature sound is cued
  // directly, so the double press must silence both.
  h.Frames(3);
  h.session.Cues().Cue(CueId::PlaySoundFeature);
  ASSERT_TRUE(h.Sounding(SoundId::WinTick));
  h.Press(ControlId::cmdDouble);
  EXPECT_EQ(h.game.State().WinShown, 500);
  EXPECT_EQ(h.game.State().GambleWin, 500);
  EXPECT_FALSE(h.Sounding(SoundId::WinTick));
  EXPECT_FALSE(h.Sounding(SoundId::Feature));
  EXPECT_TRUE(h.Heard("PlaySoundButton"));
}

TEST_F(Gamble, TheTableShowsItsOwnKeysAndTheCardHoldsThemBack) {
  using C = ControlId;
  const std::vector<C> guesses{C::cmdClubs,  C::CmdSpades, C::cmdDiamonds,
                               C::cmdHearts, C::cmdBlack,  C::cmdRed};
  const auto shown = [&] {
    // Scans every control id in order, so the expected lists below follow ControlId order, not the
    // order of the guesses vector.
    std::vector<C> ids;
    for (std::size_t i = 0; i < kControlCount; ++i) {
      if (Window().Visible(static_cast<C>(i))) ids.push_back(static_cast<C>(i));
    }
    return ids;
  };
  const auto enabled = [&](C id) { return Window().Enabled(id); };
  Won(10);
  const std::vector<C> reelScreen = shown();
  h.Press(C::cmdDouble);
  EXPECT_EQ(shown(), (std::vector<C>{C::cmdTakeWin, C::cmdBlack, C::CmdSpades, C::cmdClubs,
                                     C::cmdRed, C::cmdDiamonds, C::cmdHearts, C::cmdExit}));

  // During the card show the guesses are disabled and the take key is hidden.
  Guess(C::cmdRed, 1);
  for (C id : guesses) EXPECT_FALSE(enabled(id)) << Layout(id).name;
  EXPECT_FALSE(Window().Visible(C::cmdTakeWin));
  EXPECT_TRUE(Window().TimerEnabled(TimerId::timCardShow));
  h.Press(C::cmdTakeWin);  // hidden: ignored
  EXPECT_TRUE(h.game.State().GambleShown);

  EndCardShow();
  for (C id : guesses) EXPECT_TRUE(enabled(id)) << Layout(id).name;
  EXPECT_TRUE(Window().Visible(C::cmdTakeWin));
  EXPECT_FALSE(Window().TimerEnabled(TimerId::timCardShow));

  h.Press(C::cmdTakeWin);
  // After taking, exactly the controls visible on the reel screen before the gamble are visible
  // again.
  EXPECT_EQ(shown(), reelScreen);
}

}  // namespace
}  // namespace velquara
