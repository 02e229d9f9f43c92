#include "app/Run.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/ChildrenDie.h"
#include "game/Form1.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/SystemClock.h"
#include "platform/sdl/MixerSound.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfGlyphs.h"
#include "platform/soft/SoftDrawing.h"
#include "platform/store/Opening.h"
#include "platform/store/SqliteStore.h"
#include "resources/Embedded.h"
#include "resources/Names.h"
#include "rules/ControlTable.h"
#include "rules/Settings.h"
#include "sound/SoundCues.h"

namespace velquara {

namespace {

// Passes frames to the window and ends the run after the first.
class FirstFrameOnly final : public IPresenter {
 public:
  explicit FirstFrameOnly(IPresenter& inner) : inner_(inner) {}
  void SetUp() override { inner_.SetUp(); }
  void Restore() override { inner_.Restore(); }
  bool Active() override { return inner_.Active(); }
  void Present(const Surface& frame) override {
    inner_.Present(frame);
    throw GameEnded{};
  }

 private:
  IPresenter& inner_;
};

// SDL's message box is as wide as its longest line, in a font of about seven pixels a
// character (up to eleven for a wide letter): this many keep it well inside an 800 x 600
// screen.
constexpr std::size_t kMessageBoxColumns = 60;

// A fault the player must hear of before the game can start: on standard error, and in a
// message box where there is a display to show one on. Messages carry paths, which may hold
// anything: both show them escaped, the box's shortened to fit.
void Tell(const std::string& message) {
  std::cerr << "velquara: " << Printable(message) << '\n';
}
void TellAndStop(const std::string& message) {
  Tell(message);
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velquara",
                             WrappedMessage(message, kMessageBoxColumns).c_str(), nullptr);
  }
}

}  // namespace

int RunVelquara(bool firstFrameOnly, bool reducedMotion) {
  // Before SDL forks anything: its message box lives in a child, which must go with the game.
  ForkedChildrenDieWithThisProcess();
  try {
    // The player's store: the credit, the settings and the game in progress live there.
    OpenResult opened = OpenSqliteStore(DefaultStorePath());
    if (!GoesOn(opened)) {
      TellAndStop(opened.message);
      return 1;
    }
    if (!opened.message.empty()) Tell(opened.message);
    IStore& store = *opened.store;
    const EmbeddedResources resources;
    const SystemClock clock;
    RandomSource random = RandomSource::FromEntropy();
    SdlWindow window(clock, resources, kControls, kTimers);
    // The window opens as the player left it.
    if (const std::optional<Saved> saved = store.Load()) {
      Settings settings;
      if (DecodeSettings(saved->settings, settings) == DecodeError::None)
        window.SetStartMode(settings.window);
    }
    // The display before anything else the game opens: without one there is no game, and
    // that is what the player must read first, not that the sound device is missing too.
    window.SetUp();
    FirstFrameOnly once(window);
    IPresenter& screen = firstFrameOnly ? static_cast<IPresenter&>(once) : window;
    TtfGlyphs glyphs(resources, kMeterTypeface);
    SoftDrawing drawing(resources, glyphs, screen);
    MixerSound sound(resources);
    SoundCues cues(sound);
    Form1 game(Platform{clock, random, window, window, sound, drawing, store}, cues);
    game.ExpectKeeping();
    game.ReduceMotion(reducedMotion);
    game.SetTeller([](const std::string& news) { Tell(news); });
    try {
      game.StartUp();
      if (!game.ComeBackMessage().empty()) Tell(game.ComeBackMessage());
      // Frame after frame until the game ends itself (GameEnded).
      for (;;) game.FramePass();
    } catch (const GameEnded&) {
      return 0;
    }
  } catch (const PlatformError& e) {
    Tell(e.what());
    return 1;
  }
  return 0;
}

}  // namespace velquara
