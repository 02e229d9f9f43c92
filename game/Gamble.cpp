/*
 * Runs the gamble on a win. Opening it makes the whole win the stake and swaps the main controls
 * for the card keys. Each guess goes through Guess, which refuses a prize that would overflow,
 * then Doubleloop, which draws the card, disables the guess keys and starts timCardShow, then the
 * check that scores it. The timer only stamps a time. GambleFrameStep, run each frame while
 * GambleShown is set, sees that stamp, clears the card, re-enables the keys and counts the card,
 * closing the table at the fifth.
 */
#include <array>

#include "game/Form1.h"
#include "game/MainControls.h"
#include "ui/ControlTable.h"

namespace velquara {

namespace {

constexpr std::array<ControlId, 7> kGambleKeys{
    ControlId::CmdSpades, ControlId::cmdClubs, ControlId::cmdBlack,   ControlId::cmdDiamonds,
    ControlId::cmdHearts, ControlId::cmdRed,   ControlId::cmdTakeWin,
};

constexpr std::array<ControlId, 15> kGambleHides{
    ControlId::cmdMenu,   ControlId::cmdBet1,   ControlId::cmdBet2,    ControlId::cmdBet3,
    ControlId::cmdBet5,   ControlId::cmdBet10,  ControlId::cmdBet20,   ControlId::cmdDouble,
    ControlId::Command1,  ControlId::cmdSpin,   ControlId::cmd15Lines, ControlId::cmd10Lines,
    ControlId::cmd5Lines, ControlId::cmd3Lines, ControlId::cmd1Line,
};

constexpr std::array<ControlId, 6> kGuessKeys{
    ControlId::cmdClubs,  ControlId::CmdSpades, ControlId::cmdDiamonds,
    ControlId::cmdHearts, ControlId::cmdBlack,  ControlId::cmdRed,
};

}  // namespace

void Form1::cmdDouble_Click() {
  // Without a win, or once gambling is no longer allowed, the press only sounds the lose cue and
  // changes nothing.
  if (Win < 1 || !GambleAllowed) {
    DoubleLoseSound();
    return;
  }
  StopWinTick();
  // The win's count-up is cut short and the whole win becomes the stake.
  WinShown = Win;
  GambleWin = Win;
  StopSoundFeature();
  PlaySoundButton();
  CardShowCount = 0;
  GambleShown = kTrue;
  ReelsShown = kFalse;
  for (ControlId id : kGambleKeys) SetVisible(id, true);
  for (ControlId id : kGambleHides) SetVisible(id, false);
}

void Form1::Doubleloop() {
  for (ControlId id : kGuessKeys) SetEnabled(id, false);
  SetVisible(ControlId::cmdTakeWin, false);
  platform_.controls.SetTimerEnabled(TimerId::timCardShow, true);
  GambleDraw = static_cast<std::int16_t>(platform_.random.Uniform(1, 4));
  // The history keeps the last five cards, newest in slot 1, stored as 0..3, while CardShown holds
  // the 1..4 draw.
  for (int i = 5; i >= 2; --i) CardHistory(i) = CardHistory(i - 1);
  CardHistory(1) = static_cast<std::uint8_t>(GambleDraw - 1);
  CardShown = static_cast<std::uint8_t>(GambleDraw);
}

void Form1::GambleResult(bool right, std::int32_t multiplier) {
  if (right) {
    GambleWin *= multiplier;
    DoubleWinSound();
  } else {
    DoubleLoseSound();
    // A loss sets the count to 4, so the frame step's next increment reaches 5 and closes the
    // table with nothing won.
    CardShowCount = 4;
    GambleWin = 0;
  }
}

void Form1::CheckWinRed() {
  // Red and black pay twice and a single suit pays four times, so 50 at stake becomes 100 or 200.
  GambleResult(CardShown == 1 || CardShown == 2, 2);
}
void Form1::CheckWinBlack() {
  GambleResult(CardShown == 3 || CardShown == 4, 2);
}
void Form1::CheckWinHearts() {
  GambleResult(CardShown == 1, 4);
}
void Form1::CheckWinDiamonds() {
  GambleResult(CardShown == 2, 4);
}
void Form1::CheckWinClubs() {
  GambleResult(CardShown == 3, 4);
}
void Form1::CheckWinSpades() {
  GambleResult(CardShown == 4, 4);
}

void Form1::Guess(std::int32_t multiplier, void (Form1::*check)()) {
  // The amount at stake is 32 bits: a guess whose prize would not fit is refused before
  // any card is drawn.
  if (GambleWin > kMeterMax / multiplier) {
    DoubleLoseSound();
    return;
  }
  Doubleloop();
  (this->*check)();
}

void Form1::cmdRed_Click() {
  Guess(2, &Form1::CheckWinRed);
}
void Form1::cmdBlack_Click() {
  Guess(2, &Form1::CheckWinBlack);
}
void Form1::cmdHearts_Click() {
  Guess(4, &Form1::CheckWinHearts);
}
void Form1::cmdDiamonds_Click() {
  Guess(4, &Form1::CheckWinDiamonds);
}
void Form1::cmdClubs_Click() {
  Guess(4, &Form1::CheckWinClubs);
}
void Form1::CmdSpades_Click() {
  Guess(4, &Form1::CheckWinSpades);
}

void Form1::CloseGamble() {
  // After a loss Win becomes 0. WinShown is reset so the meter counts the new amount up, and the
  // gamble stays refused until GambleAllowed is set again.
  Win = GambleWin;
  WinShown = 0;
  ReelsShown = kTrue;
  GambleShown = kFalse;
  for (ControlId id : kGambleKeys) SetVisible(id, false);
  for (ControlId id : kGambleHides) SetVisible(id, true);
  GambleAllowed = kFalse;
}

void Form1::cmdTakeWin_Click() {
  CloseGamble();
}

void Form1::timCardShow_Timer() {
  CardShowTime = platform_.clock.Now();
}

// The gamble's bookkeeping in each frame while the table is shown.
void Form1::GambleFrameStep() {
  // Display amounts only: a prize too large for the meter is refused at the guess.
  GambleDouble = CapToMeter(std::int64_t{2} * GambleWin);
  GambleQuadruple = CapToMeter(std::int64_t{4} * GambleWin);
  DrawGambleTable();
  if (CardShowTime > 1) {
    CardShown = 0;
    platform_.controls.SetTimerEnabled(TimerId::timCardShow, false);
    CardShowTime = 0;
    for (ControlId id : kGuessKeys) SetEnabled(id, true);
    SetVisible(ControlId::cmdTakeWin, true);
    ++CardShowCount;
  }
  DrawGambleAmounts();
  if (CardShowCount == 5) CloseGamble();
}

}  // namespace velquara
