/*
 * Keeps one entry per timer, indexed by TimerId in table order, holding its interval and next due
 * time in microseconds. Fire reschedules a fired timer from the current time, so a late event run
 * fires it once rather than catching up. UntilNext reads the same due times and counts an overdue
 * timer as a wait of 0.
 */
#include "platform/support/TimerSet.h"

#include <algorithm>
#include <cstddef>

namespace velquara {

TimerSet::TimerSet(std::span<const TimerSetting> timers, std::int64_t nowMicros) {
  for (const auto& t : timers) {
    // Widened before multiplying so a large millisecond interval cannot overflow int: 250 ms
    // becomes 250000.
    const std::int64_t interval = std::int64_t{t.intervalMs} * 1000;
    timers_.push_back(Timer{t.enabled, interval, nowMicros + interval});
  }
}

void TimerSet::SetEnabled(TimerId id, bool enabled, std::int64_t nowMicros) {
  Timer& t = timers_.at(static_cast<std::size_t>(id));
  // Switching a stopped timer on starts its interval afresh; a running one runs on.
  if (enabled && !t.enabled) t.dueMicros = nowMicros + t.intervalMicros;
  t.enabled = enabled;
}

bool TimerSet::Enabled(TimerId id) const {
  return timers_.at(static_cast<std::size_t>(id)).enabled;
}

void TimerSet::Fire(IEventSink& sink, std::int64_t nowMicros) {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    // A timer with a zero interval never fires, and UntilNext ignores it too.
    if (!t.enabled || t.intervalMicros == 0 || nowMicros < t.dueMicros) continue;
    t.dueMicros = nowMicros + t.intervalMicros;
    sink.OnTimer(static_cast<TimerId>(i));
  }
}

std::int64_t TimerSet::UntilNext(std::int64_t nowMicros) const {
  std::int64_t next = -1;
  for (const Timer& t : timers_) {
    if (!t.enabled || t.intervalMicros == 0) continue;
    const std::int64_t wait = std::max<std::int64_t>(0, t.dueMicros - nowMicros);
    next = next < 0 ? wait : std::min(next, wait);
  }
  return next;
}

}  // namespace velquara
