#pragma once

#include <cstdint>

namespace velquara {

// Milliseconds since the Unix epoch; 0 stands for "no time stored yet".
using TimeStamp = std::int64_t;

class IClock {
 public:
  virtual ~IClock() = default;
  // Monotonic milliseconds for animation pacing. 64 bits so it never wraps in a run.
  virtual std::int64_t TickCount() const = 0;
  // Wall-clock time of day; the timers only store it to mark that they fired.
  virtual TimeStamp Now() const = 0;
};

}  // namespace velquara
