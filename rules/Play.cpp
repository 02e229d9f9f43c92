#include "evaluation/Pays.h"
#include "rules/Rules.h"

namespace velquara::rules {

void Refuse(GameState& s, Refusal why, ICueSink& cues) {
  cues.Cue(CueId::DoubleLoseSound);
  s.LastRefusal = why;
  s.RefusalCount = static_cast<std::uint16_t>(s.RefusalCount + 1);
}

void Pressed(GameState& s) {
  s.LastRefusal = Refusal::None;
  s.FeatureTotalShown = kFalse;
}

void PressBet(GameState& s, const BetKey& key, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  s.TotalBet = key.betPerLine;
  s.BetPerLine = key.betPerLine;
}

void PressPlay(GameState& s, const PlayKey& key, IDraws& draws, ICueSink& cues, TimeStamp now) {
  cues.Cue(CueId::PlaySoundButton);
  s.TotalBet = static_cast<std::int16_t>(s.BetPerLine * key.lines);
  s.LeftLampIndex = key.leftLamp;
  s.RightLampIndex = key.rightLamp;
  cues.Cue(CueId::StopSoundFeature);

  // Collect the uncollected win. The credit meter holds at most kMeterMax: whatever would
  // not fit stays in Win, shown in full, and is collected by a later game.
  const std::int32_t room = kMeterMax - s.Credits;
  const std::int32_t moved = s.Win <= room ? s.Win : room;
  s.Credits += moved;
  s.Win -= moved;
  s.WinShown = s.Win;
  s.WinCarried = s.Win;
  s.LinesPlayed = key.lines;

  if (s.Credits < s.TotalBet) {
    Refuse(s, Refusal::NotEnoughCredit, cues);
    return;
  }
  // Only a win the full credit meter could not take is still here: a game whose pays might
  // not fit on top of it is refused before its stake, so that no pay is ever dropped.
  if (s.Win > 0 && std::int64_t{s.Win} + MostAGamePays(s.BetPerLine, s.TotalBet) > kMeterMax) {
    Refuse(s, Refusal::MetersFull, cues);
    return;
  }
  s.ReelPos.Fill(kSpinStartPos);
  StartSpin(s, draws, now);
}

void CreditIn(GameState& s, ICueSink& cues) {
  // The credit meter is 32 bits: a credit-in that would carry it past its top is refused.
  if (s.Credits > kMeterMax - kCreditIn) {
    Refuse(s, Refusal::CreditFull, cues);
    return;
  }
  cues.Cue(CueId::PlayAddCash);
  s.Credits += kCreditIn;
  s.Meters.creditIn += kCreditIn;
}

void CountUp(GameState& s, ICueSink& cues) {
  const std::int32_t d = s.Win - s.WinShown;
  std::int32_t step = 0;
  if (d > 100000000) {
    step = 1000000;  // there is no step of 10000000
  } else if (d > 1000000) {
    step = 100000;
  } else if (d > 100000) {
    step = 10000;
  } else if (d > 10000) {
    step = 1000;
  } else if (d > 1000) {
    step = 100;
  } else if (d > 100) {
    step = 10;
  } else if (d > 0) {
    step = 1;
  }
  if (step == 0) {
    cues.Cue(CueId::StopWinTick);
    return;
  }
  s.WinShown += step;
  cues.Cue(CueId::PlayWinTick);
}

void FinishCountUp(GameState& s, ICueSink& cues) {
  if (s.WinShown == s.Win) return;
  s.WinShown = s.Win;
  cues.Cue(CueId::StopWinTick);
}

bool Idle(const GameState& s) {
  return s.RunningLoop == FrameLoop::Main && !s.FeatureTriggered && !s.FeatureActive &&
         s.WinShown == s.Win && !s.CardShowTimerOn;
}

}  // namespace velquara::rules
