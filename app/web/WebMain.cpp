// The game on a web page. The page calls in to start it, once for each of the display's frames,
// with each press and release, each key, and what its game controllers hold. Calls from the
// page carry nothing of ours, so the one game lives in this file's global, and nowhere else.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/Spoken.h"
#include "game/Form1.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/soft/AtlasGlyphs.h"
#include "platform/soft/SoftDrawing.h"
#include "platform/store/Opening.h"
#include "platform/web/Browser.h"
#include "platform/web/CanvasPresenter.h"
#include "platform/web/FixedStep.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/PassClock.h"
#include "platform/web/WebControls.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebSound.h"
#include "resources/Embedded.h"
#include "resources/Names.h"
#include "rules/ControlTable.h"
#include "rules/KeyMap.h"
#include "sound/SoundCues.h"

namespace velquara {
namespace {

const ResourceView& Atlas(const IResources& resources) {
  const ResourceView* atlas = resources.Find(kMeterGlyphAtlas);
  if (atlas == nullptr) throw PlatformError("no glyph atlas built in");
  return *atlas;
}

struct WebGame {
  explicit WebGame(std::unique_ptr<IStore> kept)
      : store(std::move(kept)),
        game(Platform{clock, random, controls, controls, sound, drawing, *store}, cues) {}

  EmbeddedResources resources;
  PassClock clock;
  RandomSource random = RandomSource::FromEntropy();
  WebControls controls{clock, kControls, kTimers};
  CanvasPresenter screen;
  AtlasGlyphs glyphs{Atlas(resources).bytes};
  SoftDrawing drawing{resources, glyphs, screen};
  WebSound sound{resources};
  SoundCues cues{sound};
  std::unique_ptr<IStore> store;
  Form1 game;
  FixedStep step;
  // What was last said of each part of the screen.
  SpokenNews spoken;
};

std::unique_ptr<WebGame> running;

// Messages carry what the browser's storage and the game's faults said; the page shows them
// on the page and in its console, escaped like every message of the game.
void Say(const std::string& text) {
  velquara_page_say(Printable(text).c_str());
}

// The canvas is a picture to a screen reader: what changed on it is said in words, in the
// page's polite live region, each news once.
void SpeakNews(WebGame& web) {
  const std::string_view text =
      web.spoken.Next(web.game.State(), web.game.aids(), web.game.keeping(), web.game.Idle());
  if (!text.empty()) velquara_page_status(std::string(text).c_str());
}

bool GameKey(Key key) {
  return std::any_of(kKeyBindings.begin(), kKeyBindings.end(),
                     [key](const KeyBinding& b) { return b.key == key; });
}

}  // namespace
}  // namespace velquara

using velquara::running;

extern "C" {

// 1 once the game is running; 0 when it cannot start, after saying why.
EMSCRIPTEN_KEEPALIVE int velquara_start() {
  using namespace velquara;
  try {
    OpenResult opened = OpenKeyValueStore(std::make_unique<LocalStorage>(), "velquara");
    if (!opened.message.empty()) Say(opened.message);
    if (!GoesOn(opened)) return 0;
    running = std::make_unique<WebGame>(std::move(opened.store));
    // As on the desktop: nothing is staked that the browser's storage cannot keep.
    running->game.ExpectKeeping();
    running->game.SetRingEnds([](int step) { velquara_page_ring_left(step); });
    running->game.StartUp();
    if (!running->game.ComeBackMessage().empty()) Say(running->game.ComeBackMessage());
    return 1;
  } catch (const PlatformError& e) {
    Say(e.what());
  } catch (const GameEnded&) {
  }
  running.reset();
  return 0;
}

// The game's passes due at the display frame's time; 1 while the game runs, 0 once it ended.
EMSCRIPTEN_KEEPALIVE int velquara_frame(double nowMs) {
  using namespace velquara;
  if (!running) return 0;
  try {
    for (int due = running->step.PassesDue(nowMs); due > 0; --due) {
      running->game.FramePass();
      running->clock.NextPass();
    }
    running->screen.Show();
    SpeakNews(*running);
    return 1;
  } catch (const GameEnded&) {
  } catch (const PlatformError& e) {
    Say(e.what());
  }
  running.reset();
  return 0;
}

// A press (down) or release of the pointer, in the picture's pixels; `reach`, a finger's
// reach in the same pixels for a touch (0 for a mouse), bounded to a quarter of the picture.
EMSCRIPTEN_KEEPALIVE void velquara_pointer(int down, int x, int y, int reach) {
  if (running) {
    running->controls.Pointer(down != 0, velquara::Point{x, y}, std::clamp(reach, 0, 200));
  }
}

// A key going down, by its KeyboardEvent code and key. 1 when it is one of the game's keys,
// which the page then keeps from the browser; any other key is left to the browser.
EMSCRIPTEN_KEEPALIVE int velquara_key(const char* code, const char* key, int altGraph, int shift,
                                      int repeat) {
  using namespace velquara;
  if (code == nullptr || key == nullptr) return 0;
  const auto k = KeyFromDom(code, key, altGraph != 0);
  if (!k || !GameKey(*k)) return 0;
  if (running) running->controls.KeyDown({*k, shift != 0, repeat != 0});
  return 1;
}

// The player's wish for less motion, from the browser's prefers-reduced-motion: at the start
// and whenever it changes.
EMSCRIPTEN_KEEPALIVE void velquara_reduce_motion(int reduce) {
  if (running) running->game.ReduceMotion(reduce != 0);
}

// The buttons a game controller holds at this display frame, bit n for button n of the
// standard layout; 0 once it is unplugged.
EMSCRIPTEN_KEEPALIVE void velquara_gamepad(int pad, unsigned held) {
  if (running) running->controls.Gamepad(pad, held);
}
}
