#pragma once

#include <chrono>
#include <cstdint>

#include "platform/Clock.h"

namespace velquara {

// Real time: a monotonic tick count from the start of the run, and the wall clock.
class SystemClock final : public IClock {
 public:
  std::int64_t TickCount() const override { return Micros() / 1000; }
  TimeStamp Now() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  std::int64_t Micros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace velquara
