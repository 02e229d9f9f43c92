/*
 * Starts a spin and plays it out to rest. ReelSpin takes the stake, clears the last game's marks,
 * draws the stops, locks the main buttons and hands the frame loop to Spin. SpinPass then runs
 * once per pass of that loop and moves every reel one step. Once reel 5 rests, it unlocks the
 * buttons, gives the loop back to Main and pays by the number of lines played.
 */
#include "game/Form1.h"
#include "game/MainControls.h"

namespace velquara {

void Form1::SetMainControlsEnabled(bool enabled) {
  for (ControlId id : kMainControls) SetEnabled(id, enabled);
}

void Form1::ClearAnimationMarks() {
  TutAnimOn.Fill(kFalse);
  PyrAnimOn.Fill(kFalse);
  PyramidSeen.Fill(kFalse);
  PyramidCount = 0;
}

void Form1::ReelSpin() {
  GambleAllowed = kTrue;
  // There is no check here, so callers must make sure the credit covers TotalBet first, as
  // PlayButton does.
  Credits -= TotalBet;
  LineHits.Clear();
  ClearAnimationMarks();
  DrawAllStops();
  SetMainControlsEnabled(false);
  DisplayReady = kTrue;
  GameLoopRunning = kTrue;
  RunningLoop = FrameLoop::Spin;
}

// One step of each reel's state machine, reels 1 to 5. Returns whether reel 5 came to rest.
bool Form1::AdvanceReels() {
  bool lastReelRested = false;
  for (int k = 1; k <= 5; ++k) {
    std::int16_t& pos = ReelPos(k);
    std::int16_t& state = ReelState(k);
    // Here state is the reel's own counter. While it is below k the reel runs fast: with ReelSpeed
    // 20, pos 50 goes to 30, then to 10, then wraps to kSpinStartPos and the counter rises by one,
    // so each later reel runs longer.
    if (state < k) {
      if (pos > ReelSpeed) {
        pos = static_cast<std::int16_t>(pos - ReelSpeed);
      } else {
        pos = kSpinStartPos;
        ++state;
      }
    } else if (state == k) {
      pos = ReelSlow(k);
      state = static_cast<std::int16_t>(k + 1);
      PlaySound();
    } else if (state == k + 1) {
      // The reel rests only when pos equals ReelStop(k) exactly. True is returned only in the pass
      // where reel 5 moves on to k + 2, so SpinPass pays once.
      if (pos == ReelStop(k)) {
        state = static_cast<std::int16_t>(k + 2);
        lastReelRested = k == 5;
      } else {
        pos = static_cast<std::int16_t>(pos + kSettleStep);
      }
    }
  }
  return lastReelRested;
}

void Form1::CallPaylineRoutine() {
  switch (LinesPlayed) {
    case 1: OneLine(); break;
    case 3: ThreeLines(); break;
    case 5: FiveLines(); break;
    case 10: TenLines(); break;
    case 15: FifteenLines(); break;
    case 20: TwentyLines(); break;
    default: break;
  }
}

void Form1::SpinPass() {
  platform_.events.DoEvents(*this);
  if (!AdvanceReels()) return;
  SetMainControlsEnabled(true);
  RunningLoop = FrameLoop::Main;
  CallPaylineRoutine();  // may start the free games, which take over from the next pass
}

}  // namespace velquara
