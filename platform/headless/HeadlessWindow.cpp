#include "platform/headless/HeadlessWindow.h"

#include <cstddef>

namespace velquara {

HeadlessWindow::HeadlessWindow(const FakeClock& clock, std::span<const ButtonLayout> buttons,
                               std::span<const TimerSetting> timers)
    : WindowControls(clock, buttons, timers) {
  events_.reserve(64);
}

void HeadlessWindow::QueueClick(ControlId id) {
  events_.push_back({false, id, {}});
}

void HeadlessWindow::QueueKey(const KeyPress& key) {
  events_.push_back({true, ControlId{}, key});
}

void HeadlessWindow::DoEvents(IEventSink& sink) {
  // Each click goes to the game, which decides as it takes it whether the button may be
  // pressed: an earlier handler may have hidden it.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    if (e.isKey) {
      sink.OnKey(e.key);
    } else {
      sink.OnClick(e.click);
    }
  }
  events_.clear();
  timers_.Fire(sink, clock_.Micros());
}

}  // namespace velquara
