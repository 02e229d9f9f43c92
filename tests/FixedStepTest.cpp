#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/web/FixedStep.h"

// The page runs the game's passes from the display's frames: 60 a second whatever the
// display's rate, so a fast screen never speeds the reels up.
namespace velquara {
namespace {

struct Shown {
  int passes = 0;
  int most = 0;  // the most passes one display frame ran
};

// `seconds` of a display at `hz`, each frame `jitterMs` early or late in turn.
Shown Display(FixedStep& step, double& now, double hz, double seconds, double jitterMs = 0) {
  Shown run;
  const int frames = static_cast<int>(std::lround(hz * seconds));
  for (int i = 0; i < frames; ++i) {
    now += 1000.0 / hz;
    const int due = step.PassesDue(now + (i % 2 == 0 ? jitterMs : -jitterMs));
    run.passes += due;
    run.most = std::max(run.most, due);
  }
  return run;
}

TEST(FixedStep, SixtyPassesASecondAtAnyRefreshRate) {
  struct Case {
    double hz, jitterMs;
    int most;
  };
  for (const Case c :
       {Case{60, 0, 1}, Case{60, 1.5, 1}, Case{59.94, 0.5, 1}, Case{75, 0, 1}, Case{120, 0, 1},
        Case{144, 0.5, 1}, Case{240, 0, 1}, Case{50, 0, 2}, Case{30, 0, 2}, Case{20, 0, 3}}) {
    FixedStep step;
    double now = 1000;
    step.PassesDue(now);
    const Shown run = Display(step, now, c.hz, 10, c.jitterMs);
    EXPECT_NEAR(run.passes, 600, 1) << c.hz << " Hz";
    EXPECT_EQ(run.most, c.most) << c.hz << " Hz";
  }
}

TEST(FixedStep, ALateFrameCatchesUpAFewPassesAtMost) {
  FixedStep step;
  double now = 0;
  step.PassesDue(now);
  Display(step, now, 60, 1);
  EXPECT_EQ(step.PassesDue(now + 50), 3);
  // A frame 200 ms late takes four passes, not twelve: the rest is not played at all.
  EXPECT_EQ(step.PassesDue(now + 250), FixedStep::kMaxCatchUp);
  now += 250;
  EXPECT_NEAR(Display(step, now, 60, 1).passes, 60, 1);
}

TEST(FixedStep, AHiddenTabPausesTheGame) {
  FixedStep step;
  double now = 0;
  step.PassesDue(now);
  Display(step, now, 60, 1);
  now += 30000;  // half a minute without a display frame
  EXPECT_EQ(step.PassesDue(now), 1);
  EXPECT_NEAR(Display(step, now, 60, 1).passes, 60, 1);
  // A clock that went back is taken as a fresh start too.
  EXPECT_EQ(step.PassesDue(now - 5000), 1);
}

}  // namespace
}  // namespace velquara
