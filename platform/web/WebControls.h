#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Controls.h"
#include "platform/support/ButtonPress.h"
#include "platform/support/WindowControls.h"
#include "platform/web/PassClock.h"

namespace velquara {

// The window's buttons and timers on the page. The page hands over each press and release
// already in the picture's 800 x 600 pixels, each key, and what its game controllers hold;
// they wait for the game's next event run in the order they came, where a press and a release
// inside the same button make a click, as on the desktop.
class WebControls final : public WindowControls<PassClock>, public IEventPump {
 public:
  WebControls(const PassClock& clock, std::span<const ButtonLayout> buttons,
              std::span<const TimerSetting> timers);

  void DoEvents(IEventSink& sink) override;
  // The page cannot block; the game only waits here while the display is away, which on the
  // page it never is.
  void WaitForEvents() override {}

  // Browsers number their controllers from 0 as they come; more than this are no player's.
  static constexpr int kMaxGamepads = 16;

  // `reach`: a finger's, in the picture's pixels, for a touch; 0 for a mouse or a pen.
  void Pointer(bool down, Point at, int reach = 0) {
    events_.push_back({down ? Kind::PointerDown : Kind::PointerUp, at, {}, reach});
  }
  void KeyDown(const KeyPress& key) { events_.push_back({Kind::Key, {}, key}); }
  // The buttons controller `pad` holds now, bit n for button n of the browser's standard
  // layout. The page only sees what is held, once a display frame: a button seen going down
  // is a press, and one still held is nothing more, as the desktop's controller reports it.
  // A controller unplugged is told as holding nothing.
  void Gamepad(int pad, std::uint32_t held);

 private:
  enum class Kind : std::uint8_t { PointerDown, PointerUp, Key };
  struct Event {
    Kind kind;
    Point at;
    KeyPress key;
    int reach = 0;
  };
  ButtonPress press_;
  std::vector<Event> events_;
  std::array<std::uint32_t, kMaxGamepads> padsHeld_{};
};

}  // namespace velquara
