#pragma once

#include <cstdint>

namespace velquara {

// Milliseconds since the Unix epoch; 0 stands for "no time stored yet".
using TimeStamp = std::int64_t;
// The last millisecond of the year 9999, the last a date shows in four digits. A stored time
// past it is damage: no clock of the game's, real or fake, comes near it.
inline constexpr TimeStamp kLatestTime = 253'402'300'799'999;

class IClock {
 public:
  virtual ~IClock() = default;
  // Monotonic milliseconds for animation pacing. 64 bits so it never wraps in a run.
  virtual std::int64_t TickCount() const = 0;
  // Wall-clock time of day; the timers only store it to mark that they fired.
  virtual TimeStamp Now() const = 0;
};

}  // namespace velquara
