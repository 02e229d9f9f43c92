#include "platform/web/WebControls.h"

namespace velquara {

WebControls::WebControls(const PassClock& clock, std::span<const ButtonLayout> buttons,
                         std::span<const TimerSetting> timers)
    : clock_(clock), buttons_(buttons), timers_(timers, clock.Micros()), press_(buttons) {}

void WebControls::SetVisible(ControlId id, bool visible) {
  buttons_.SetVisible(id, visible);
}
bool WebControls::Visible(ControlId id) const {
  return buttons_.Visible(id);
}
void WebControls::SetEnabled(ControlId id, bool enabled) {
  buttons_.SetEnabled(id, enabled);
}
bool WebControls::Enabled(ControlId id) const {
  return buttons_.Enabled(id);
}
void WebControls::SetTimerEnabled(TimerId id, bool enabled) {
  timers_.SetEnabled(id, enabled, clock_.Micros());
}
bool WebControls::TimerEnabled(TimerId id) const {
  return timers_.Enabled(id);
}

void WebControls::DoEvents(IEventSink& sink) {
  // Taken out first: a click's handler may end the game, and the rest wait for no one.
  std::vector<PointerEvent> events;
  events.swap(pointer_);
  for (const PointerEvent& e : events) {
    if (e.down) {
      press_.Press(e.at, *this);
    } else if (const auto clicked = press_.Release(e.at, *this)) {
      sink.OnClick(*clicked);
    }
  }
  timers_.Fire(sink, clock_.Micros());
}

}  // namespace velquara
