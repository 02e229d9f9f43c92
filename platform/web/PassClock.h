#pragma once

#include <chrono>
#include <cstdint>

#include "platform/Clock.h"

namespace velquara {

// The game's time on the page: it moves one pass at a time, so every pass sees the same
// time step as a pass of the replay runner, however the display's frames fall. The time of
// day is the real one, for what the game stamps with it.
class PassClock final : public IClock {
 public:
  static constexpr std::int64_t kPassMicros = 16667;  // 1000/60 ms

  std::int64_t TickCount() const override { return micros_ / 1000; }
  TimeStamp Now() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  std::int64_t Micros() const { return micros_; }
  void NextPass() { micros_ += kPassMicros; }

 private:
  std::int64_t micros_ = 0;
};

}  // namespace velquara
