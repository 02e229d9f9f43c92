#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace velquara {

// Time that moves only when told to, in whole microseconds.
class FakeClock final : public IClock {
 public:
  // The time of day at fake time 0: 2026-01-01 00:00:00 UTC.
  static constexpr TimeStamp kEpochOfDay = 1767225600000;

  std::int64_t TickCount() const override { return micros_ / 1000; }
  TimeStamp Now() const override { return kEpochOfDay + micros_ / 1000; }

  std::int64_t Micros() const { return micros_; }
  void Advance(std::int64_t micros) { micros_ += micros; }

 private:
  std::int64_t micros_ = 0;
};

}  // namespace velquara
