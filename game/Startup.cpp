#include "game/Form1.h"
#include "platform/Error.h"
#include "ui/ControlTable.h"

namespace velquara {

Form1::Form1(const Platform& platform) : platform_(platform) {
  SymbolPics.fill(kNoSurface);
  LeftLampPics.fill(kNoSurface);
  RightLampPics.fill(kNoSurface);
}

void Form1::Form_Load() {
  Init();
}

void Form1::Init() {
  StartUp();
  while (GameLoopRunning) FramePass();
  EndIt();
}

void Form1::StartUp() {
  try {
    ReelPos = {{2400, 2160, 1320, 120, 2640}};
    MenuShown = PayTableShown = ReelSpeedShown = AboutShown = PaylinesShown = kFalse;
    ReelSpeed = 30;
    SplashShown = kTrue;
    LeftLampIndex = RightLampIndex = 0;
    ReelsShown = kTrue;
    GambleShown = kFalse;
    BetPerLine = 1;
    TotalBet = 1;

    platform_.sound.CreateDevice();
    CreateSoundBuffers(0, kSoundsBeforeDisplay);

    platform_.drawing.SetUpDisplay();

    CardHistory = {{2, 1, 0, 1, 3}};
    CreateSoundBuffers(kSoundsBeforeDisplay, kSoundCount);
    InitSurfaces();

    DisplayReady = kTrue;
    GameLoopRunning = kTrue;
  } catch (const PlatformError&) {
    // The host reports the failure; the original ended without a word, which hid it.
    platform_.drawing.RestoreDisplay();
    throw;
  }
}

void Form1::FramePass() {
  if (!GameLoopRunning) EndIt();
  // A handler that starts a spin or the free games during this frame's events hands over
  // to that loop from the next pass on; this pass finishes as the loop it began in.
  const FrameLoop loop = RunningLoop;
  blt();
  switch (loop) {
    case FrameLoop::Main: break;
    case FrameLoop::Spin: SpinPass(); break;
    case FrameLoop::Feature: FeaturePass(); break;
  }
}

void Form1::EndIt() {
  platform_.drawing.RestoreDisplay();
  throw GameEnded{};
}

void Form1::cmdExit_Click() {
  EndIt();
}

void Form1::cmdExitGame_Click() {
  PlaySoundButton();
  EndIt();
}

bool Form1::Idle() const {
  return RunningLoop == FrameLoop::Main && !FeatureTriggered && !FeatureActive && WinShown == Win &&
         !platform_.controls.TimerEnabled(TimerId::timCardShow);
}

void Form1::SetVisible(ControlId id, bool visible) {
  platform_.controls.SetVisible(id, visible);
}

void Form1::SetEnabled(ControlId id, bool enabled) {
  platform_.controls.SetEnabled(id, enabled);
}

}  // namespace velquara
