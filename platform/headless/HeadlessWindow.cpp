#include "platform/headless/HeadlessWindow.h"

#include <cstddef>

namespace velquara {

namespace {
std::size_t At(ControlId id) {
  return static_cast<std::size_t>(id);
}
std::size_t At(TimerId id) {
  return static_cast<std::size_t>(id);
}
}  // namespace

HeadlessWindow::HeadlessWindow(const FakeClock& clock, std::span<const ButtonSpec> buttons,
                               std::span<const TimerSpec> timers)
    : clock_(clock) {
  for (const auto& b : buttons) buttons_.push_back(Button{b.visible});
  for (const auto& t : timers) {
    const std::int64_t interval = std::int64_t{t.intervalMs} * 1000;
    timers_.push_back(Timer{t.enabled, interval, clock.Micros() + interval});
  }
  clicks_.reserve(64);
}

void HeadlessWindow::Record(Change::Kind kind, std::uint8_t index, bool on) {
  if (recording_) changes_.push_back(Change{kind, index, on});
}

void HeadlessWindow::SetVisible(ControlId id, bool visible) {
  buttons_.at(At(id)).visible = visible;
  Record(Change::Visible, static_cast<std::uint8_t>(id), visible);
}

bool HeadlessWindow::Visible(ControlId id) const {
  return buttons_.at(At(id)).visible;
}

void HeadlessWindow::SetEnabled(ControlId id, bool enabled) {
  buttons_.at(At(id)).enabled = enabled;
  Record(Change::Enabled, static_cast<std::uint8_t>(id), enabled);
}

bool HeadlessWindow::Enabled(ControlId id) const {
  return buttons_.at(At(id)).enabled;
}

void HeadlessWindow::SetTimerEnabled(TimerId id, bool enabled) {
  Timer& t = timers_.at(At(id));
  // Switching a stopped timer on starts its interval afresh; a running one runs on.
  if (enabled && !t.enabled) t.dueMicros = clock_.Micros() + t.intervalMicros;
  t.enabled = enabled;
  Record(Change::Timer, static_cast<std::uint8_t>(id), enabled);
}

bool HeadlessWindow::TimerEnabled(TimerId id) const {
  return timers_.at(At(id)).enabled;
}

void HeadlessWindow::QueueClick(ControlId id) {
  clicks_.push_back(id);
}

void HeadlessWindow::DoEvents(IEventSink& sink) {
  // Each click is checked when it is delivered: an earlier handler may have hidden it.
  for (std::size_t i = 0; i < clicks_.size(); ++i) {
    const Button& b = buttons_.at(At(clicks_[i]));
    if (b.visible && b.enabled) sink.OnClick(clicks_[i]);
  }
  clicks_.clear();
  const std::int64_t now = clock_.Micros();
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (!t.enabled || t.intervalMicros == 0 || now < t.dueMicros) continue;
    t.dueMicros = now + t.intervalMicros;
    sink.OnTimer(static_cast<TimerId>(i));
  }
}

}  // namespace velquara
