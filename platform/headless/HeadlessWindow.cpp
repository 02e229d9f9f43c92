#include "platform/headless/HeadlessWindow.h"

#include <cstddef>

namespace velquara {

namespace {
std::size_t At(ControlId id) {
  return static_cast<std::size_t>(id);
}
}  // namespace

HeadlessWindow::HeadlessWindow(const FakeClock& clock, std::span<const ButtonSpec> buttons,
                               std::span<const TimerSpec> timers)
    : clock_(clock), timers_(timers, clock.Micros()) {
  for (const auto& b : buttons) buttons_.push_back(Button{b.visible});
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
  timers_.SetEnabled(id, enabled, clock_.Micros());
  Record(Change::Timer, static_cast<std::uint8_t>(id), enabled);
}

bool HeadlessWindow::TimerEnabled(TimerId id) const {
  return timers_.Enabled(id);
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
  timers_.Fire(sink, clock_.Micros());
}

}  // namespace velquara
