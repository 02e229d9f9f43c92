#include "platform/headless/HeadlessWindow.h"

#include <cstddef>

namespace velquara {

HeadlessWindow::HeadlessWindow(const FakeClock& clock, std::span<const ButtonLayout> buttons,
                               std::span<const TimerSetting> timers)
    : WindowControls(clock, buttons, timers) {
  events_.reserve(64);
}

void HeadlessWindow::QueueClick(ControlId id) {
  events_.push_back({Kind::Click, id, {}, {}});
}

void HeadlessWindow::QueueKey(const KeyPress& key) {
  events_.push_back({Kind::Key, ControlId{}, key, {}});
}

void HeadlessWindow::QueueQuit() {
  events_.push_back({Kind::Quit, ControlId{}, {}, {}});
}

void HeadlessWindow::QueueWindowMode(const WindowMode& mode) {
  events_.push_back({Kind::Mode, ControlId{}, {}, mode});
}

void HeadlessWindow::DoEvents(IEventSink& sink) {
  // Each click goes to the game, which decides as it takes it whether the button may be
  // pressed: an earlier handler may have hidden it.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    switch (e.kind) {
      case Kind::Click: sink.OnClick(e.click); break;
      case Kind::Key: sink.OnKey(e.key); break;
      case Kind::Quit: sink.OnQuit(); break;
      case Kind::Mode: sink.OnWindowMode(e.mode); break;
    }
  }
  events_.clear();
  timers_.Fire(sink, clock_.Micros());
}

}  // namespace velquara
