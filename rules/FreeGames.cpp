#include "rules/Rules.h"

namespace velquara::rules {

void StartFreeGames(GameState& s) {
  s.LineHits.Clear();
  s.FeatureReelsReady = 0;
  s.RunningLoop = FrameLoop::Feature;
}

void ReelReset(GameState& s, ICueSink& cues) {
  s.FeatureActive = kTrue;
  s.FeatureTriggered = kFalse;
  cues.Cue(CueId::PlayFeatureMusic);
  ClearAnimationMarks(s);
  s.LineHits.Clear();
  s.ReelPos.Fill(kSpinStartPos);
  s.FeatureReelsReady = 1;
}

void EndFreeGames(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::StopFeatureMusic);
  s.FeatureActive = kFalse;
  s.FeatureTotalShown = kTrue;
  s.RunningLoop = FrameLoop::Main;
}

void CountOffFreeGame(GameState& s, ICueSink& cues) {
  if (s.FreeGames > 1) {
    s.LineHits.Clear();
    s.ReelPos.Fill(kSpinStartPos);
  }
  cues.Cue(CueId::StopSoundFeature);
  ClearAnimationMarks(s);
  --s.FreeGames;
}

void FreeGameStep(GameState& s, IDraws& draws, ICueSink& cues) {
  if (s.WinShown != s.Win) return;  // every win counts up before the reels move again
  if (s.FeatureReelsReady == 0) {
    ReelReset(s, cues);
    DrawAllStops(s, draws);
  }
  if (s.FreeGames < 1) {
    EndFreeGames(s, cues);
    return;
  }
  if (AdvanceReels(s, cues)) {
    ValueGame(s, s.LinesPlayed, cues);
    // A re-trigger restarted the feature: the rest of this step is dropped, so the free
    // game that won it is not counted off.
    if (s.FeatureReelsReady == 0) return;
    s.ReelState(5) = 8;
  }
  if (s.ReelState(5) < 8 || s.WinShown != s.Win) return;
  CountOffFreeGame(s, cues);
  DrawAllStops(s, draws);
}

}  // namespace velquara::rules
