/*
 * Builds the form and brings it up in a fixed order: the sound device, the first sound buffers,
 * the display, the rest of the buffers, then the surfaces and controls. ComeBack runs last, so any
 * kept game loads over the fresh state.
 */
#include "game/Form1.h"
#include "platform/Error.h"

namespace velquara {

Form1::Form1(const Platform& platform, ICueSink& cues)
    : platform_(platform), draws_(platform.random), cues_(cues) {}

void Form1::StartUp() {
  try {
    state = GameState{};
    platform_.sound.CreateDevice();
    cues_.CreateSoundBuffers(0, kSoundsBeforeDisplay);
    platform_.drawing.SetUpDisplay();
    cues_.CreateSoundBuffers(kSoundsBeforeDisplay, kSoundCount);
    InitSurfaces();
    SyncControls();
    ComeBack();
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

ControlContext Form1::Context() const {
  // The controls depend on these three flags as well as on the state: whether the autoplay panel
  // is open, whether playing unsaved is offered, and whether records show on the open menu.
  return {aids_.autoplayPanel, keeping_.OffersUnsaved(), aids_.records && state.MenuShown};
}

void Form1::SyncControls() {
  velquara::SyncControls(state, platform_.controls, Context());
}

void Form1::EndIt() {
  // Keep runs first, so the last state is committed before the display is restored and GameEnded
  // is thrown.
  Keep();
  platform_.drawing.RestoreDisplay();
  throw GameEnded{};
}

}  // namespace velquara
