#pragma once

#include <cstdint>

namespace velquara {

// Holds frames to a steady rate by the clock. Vsync cannot be trusted (virtual displays
// report it and do not wait), so every frame waits for its own deadline; a frame that comes
// late moves the schedule rather than rushing the frames after it.
class FramePacer {
 public:
  explicit FramePacer(std::int64_t periodMicros = 16667) : period_(periodMicros) {}

  // How long to sleep after a frame finished at `now`; the schedule moves on one period.
  // The first frame, and the first after falling far behind, starts the schedule afresh.
  std::int64_t WaitAfterFrame(std::int64_t nowMicros) {
    if (!started_ || nowMicros > deadline_ + 2 * period_) {
      started_ = true;
      deadline_ = nowMicros;
      return 0;
    }
    deadline_ += period_;
    return deadline_ > nowMicros ? deadline_ - nowMicros : 0;
  }

 private:
  std::int64_t period_;
  std::int64_t deadline_ = 0;
  bool started_ = false;
};

}  // namespace velquara
