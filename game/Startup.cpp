#include "game/Form1.h"
#include "platform/Error.h"
#include "rules/ControlSync.h"

namespace velquara {

Form1::Form1(const Platform& platform)
    : platform_(platform), draws_(platform.random), sound_(platform.sound) {}

void Form1::Form_Load() {
  Init();
}

void Form1::Init() {
  if (!started_) StartUp();
  for (;;) FramePass();
}

void Form1::StartUp() {
  try {
    state = GameState{};
    platform_.sound.CreateDevice();
    sound_.CreateSoundBuffers(0, kSoundsBeforeDisplay);
    platform_.drawing.SetUpDisplay();
    sound_.CreateSoundBuffers(kSoundsBeforeDisplay, kSoundCount);
    InitSurfaces();
    SyncControls();
    ComeBack();
    started_ = true;
  } catch (const PlatformError&) {
    // The host reports the failure; the original ended without a word, which hid it.
    platform_.drawing.RestoreDisplay();
    throw;
  }
}

void Form1::Restore(const GameState& saved) {
  state = saved;
  SyncControls();
}

void Form1::SyncControls() {
  velquara::SyncControls(state, platform_.controls,
                         {aids_.autoplayPanel, keeping_.OffersUnsaved()});
}

void Form1::EndIt() {
  Keep();
  platform_.drawing.RestoreDisplay();
  throw GameEnded{};
}

}  // namespace velquara
