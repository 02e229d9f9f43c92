#include "evaluation/PayTable.h"
#include "game/Form1.h"

namespace velquara {

void Form1::PyrAnimCheck() {
  if (PyramidCount >= kAnimatePyramids) {
    for (int k = 1; k <= 5; ++k) {
      if (PyramidSeen(k)) PyrAnimOn(k) = kTrue;
    }
  }
  if (PyramidCount >= kTriggerPyramids) {
    PlaySoundFeature();
    FreeGames = static_cast<std::int16_t>(FreeGames + kFreeGamesPerTrigger);
    FeatureTriggered = kTrue;
    FeatureReelSpin();
  }
}

void Form1::FeatureReelSpin() {
  LineHits.Clear();
  FeatureReelsReady = 0;
  SetMainControlsEnabled(false);
  DisplayReady = kTrue;
  GameLoopRunning = kTrue;
  RunningLoop = FrameLoop::Feature;
}

void Form1::ReelReset() {
  FeatureActive = kTrue;
  FeatureTriggered = kFalse;
  PlayFeatureMusic();
  ReelPos.Fill(kSpinStartPos);
  ClearAnimationMarks();
  DrawAllStops();
  LineHits.Clear();
  ReelPos.Fill(kSpinStartPos);
  FeatureReelsReady = 1;
}

void Form1::FeaturePass() {
  platform_.events.DoEvents(*this);
  if (WinShown != Win) return;  // every win counts up before the reels move again
  if (FeatureReelsReady == 0) ReelReset();
  if (FreeGames < 1) {
    SetMainControlsEnabled(true);
    StopFeatureMusic();
    FeatureActive = kFalse;
    RunningLoop = FrameLoop::Main;
    return;
  }
  if (AdvanceReels()) {
    CallPaylineRoutine();
    // A re-trigger restarted the feature: the rest of this pass is dropped, so the free
    // game that won it is not counted off.
    if (FeatureReelsReady == 0) return;
    ReelState(5) = 8;
  }
  if (ReelState(5) < 8 || WinShown != Win) return;

  if (FreeGames > 1) {
    LineHits.Clear();
    ReelPos.Fill(kSpinStartPos);
  }
  StopSoundFeature();
  ClearAnimationMarks();
  FreeGames = static_cast<std::int16_t>(FreeGames - 1);
  DrawAllStops();
}

}  // namespace velquara
