#include "app/Run.h"

#include <iostream>

#include "game/Form1.h"
#include "platform/Error.h"
#include "platform/SystemClock.h"
#include "platform/sdl/MixerSound.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfGlyphs.h"
#include "platform/soft/SoftDrawing.h"
#include "resources/Embedded.h"
#include "resources/Names.h"
#include "ui/ControlTable.h"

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

}  // namespace

int RunVelquara(bool firstFrameOnly) {
  try {
    const EmbeddedResources resources;
    const SystemClock clock;
    RandomSource random = RandomSource::FromEntropy();
    SdlWindow window(clock, resources, kControls, kTimers);
    FirstFrameOnly once(window);
    IPresenter& screen = firstFrameOnly ? static_cast<IPresenter&>(once) : window;
    TtfGlyphs glyphs(resources, kMeterTypeface);
    SoftDrawing drawing(resources, glyphs, screen);
    MixerSound sound(resources);
    Form1 game(Platform{clock, random, window, window, sound, drawing});
    try {
      game.Form_Load();
    } catch (const GameEnded&) {
      return 0;
    }
  } catch (const PlatformError& e) {
    std::cerr << "velquara: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace velquara
