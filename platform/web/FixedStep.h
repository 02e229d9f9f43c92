#pragma once

namespace velquara {

// How many of the game's passes, at 60 a second, fall due at each of the display's frames,
// whatever the display's own rate. A display frame a little early or late still takes its
// pass, so a 60 Hz screen's jitter neither drops nor doubles one. A frame that comes late
// catches up by a few passes at most; after a longer gap (a hidden tab, a stall) the game
// simply goes on from where it stopped, so the player never sees a burst of passes.
class FixedStep {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60;
  static constexpr int kMaxCatchUp = 4;
  static constexpr double kPauseAfterMs = 250;

  int PassesDue(double nowMs) {
    if (!started_) {
      started_ = true;
      last_ = nowMs;
      return 1;
    }
    const double elapsed = nowMs - last_;
    last_ = nowMs;
    if (elapsed < 0 || elapsed > kPauseAfterMs) {
      owed_ = 0;
      return 1;
    }
    owed_ += elapsed;
    int due = static_cast<int>((owed_ + kSlackMs) / kPeriodMs);
    if (due > kMaxCatchUp) {
      owed_ = 0;
      return kMaxCatchUp;
    }
    owed_ -= due * kPeriodMs;
    return due;
  }

 private:
  static constexpr double kSlackMs = kPeriodMs / 4;

  bool started_ = false;
  double last_ = 0;
  double owed_ = 0;
};

}  // namespace velquara
