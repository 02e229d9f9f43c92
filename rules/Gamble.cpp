#include "rules/Rules.h"

namespace velquara::rules {

void OpenGamble(GameState& s, ICueSink& cues) {
  if (s.Win - s.WinCarried < 1 || !s.GambleAllowed) {
    Refuse(s, Refusal::NothingToDouble, cues);
    return;
  }
  cues.Cue(CueId::StopWinTick);
  s.WinShown = s.Win;
  s.GambleWin = s.Win - s.WinCarried;
  cues.Cue(CueId::StopSoundFeature);
  cues.Cue(CueId::PlaySoundButton);
  s.CardShowCount = 0;
  s.GambleShown = kTrue;
  s.ReelsShown = kFalse;
}

void Guess(GameState& s, const GuessKey& guess, IDraws& draws, ICueSink& cues) {
  // The amount at stake is 32 bits: a guess whose prize would not fit is refused before
  // any card is drawn.
  if (s.GambleWin > (kMeterMax - s.WinCarried) / guess.multiplier) {
    Refuse(s, Refusal::PrizeTooLarge, cues);
    return;
  }
  // The card shows until its timer fires; the guesses wait for it.
  ++s.Meters.gambles;
  s.CardShowTimerOn = kTrue;
  s.GambleDraw = static_cast<std::int16_t>(draws.Card());
  const std::int32_t before = s.GambleWin;
  for (int i = 5; i >= 2; --i) s.CardHistory(i) = s.CardHistory(i - 1);
  s.CardHistory(1) = static_cast<std::uint8_t>(s.GambleDraw - 1);
  s.CardShown = static_cast<std::uint8_t>(s.GambleDraw);

  if ((guess.winningCards >> s.CardShown & 1) != 0) {
    s.GambleWin *= guess.multiplier;
    cues.Cue(CueId::DoubleWinSound);
  } else {
    cues.Cue(CueId::DoubleLoseSound);
    s.CardShowCount = 4;  // the table closes when this card's show ends
    s.GambleWin = 0;
  }
  if (s.Log.cards < kLoggedCards) {
    std::uint8_t row = 0;
    while (row + 1u < kGuessKeys.size() && kGuessKeys[row].key != guess.key) ++row;
    s.Log.gamble[s.Log.cards] = {row, static_cast<std::uint8_t>(s.GambleDraw), before, s.GambleWin};
    ++s.Log.cards;
  }
}

// The win is counted into the gamble and out of it as the gamble closes: until then it
// stands on the win meter as it was, so the meters agree with it all along.
void CloseGamble(GameState& s) {
  const std::int32_t risked = s.Win - s.WinCarried;
  s.Meters.gambleRisked += static_cast<std::uint64_t>(risked);
  s.Meters.gambleReturned += static_cast<std::uint64_t>(s.GambleWin);
  s.Log.gambleRisked = risked;
  s.Log.gambleReturned = s.GambleWin;
  s.Win = s.WinCarried + s.GambleWin;
  s.WinShown = 0;
  s.ReelsShown = kTrue;
  s.GambleShown = kFalse;
  s.GambleAllowed = kFalse;
}

void CardShowTimer(GameState& s, TimeStamp now) {
  s.CardShowTime = now;
}

void GambleStep(GameState& s) {
  if (s.CardShowTime > 1) {
    s.CardShown = 0;
    s.CardShowTimerOn = kFalse;
    s.CardShowTime = 0;
    ++s.CardShowCount;
  }
  if (s.CardShowCount == 5) CloseGamble(s);
}

}  // namespace velquara::rules
