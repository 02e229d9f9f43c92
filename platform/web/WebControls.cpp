#include "platform/web/WebControls.h"

#include "platform/web/WebKeys.h"

namespace velquara {

WebControls::WebControls(const PassClock& clock, std::span<const ButtonLayout> buttons,
                         std::span<const TimerSetting> timers)
    : WindowControls(clock, buttons, timers), press_(buttons) {}

void WebControls::Gamepad(int pad, std::uint32_t held) {
  if (pad < 0 || pad >= kMaxGamepads) return;
  std::uint32_t& before = padsHeld_[static_cast<std::size_t>(pad)];
  const std::uint32_t pressed = held & ~before;
  before = held;
  for (const PadButton& b : kPadButtons) {
    if ((pressed >> b.index & 1U) != 0) KeyDown({b.key, false, false});
  }
}

void WebControls::DoEvents(IEventSink& sink) {
  // Taken out first: a handler may end the game, and the rest wait for no one.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::PointerDown: press_.Press(e.at, *this, e.reach); break;
      case Kind::PointerUp:
        // A release on no button, or off the one pressed, is still the player's touch.
        if (const auto clicked = press_.Release(e.at, *this)) {
          sink.OnClick(*clicked);
        } else {
          sink.OnMissedPress();
        }
        break;
      case Kind::Key: sink.OnKey(e.key); break;
    }
  }
  press_.TellHeld(sink);
  timers_.Fire(sink, clock_.Micros());
}

}  // namespace velquara
