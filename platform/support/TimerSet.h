#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Controls.h"

namespace velquara {

// The window's timers against a microsecond clock. A timer fires, at most once per event
// run, in the first run at least its interval after it was switched on or last fired.
class TimerSet {
 public:
  TimerSet(std::span<const TimerSetting> timers, std::int64_t nowMicros);

  void SetEnabled(TimerId id, bool enabled, std::int64_t nowMicros);
  bool Enabled(TimerId id) const;
  // Fires every due timer, in table order.
  void Fire(IEventSink& sink, std::int64_t nowMicros);
  // Microseconds until the next timer is due; -1 when none is running.
  std::int64_t UntilNext(std::int64_t nowMicros) const;

 private:
  struct Timer {
    bool enabled;
    std::int64_t intervalMicros;
    std::int64_t dueMicros;
  };
  std::vector<Timer> timers_;
};

}  // namespace velquara
