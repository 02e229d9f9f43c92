/*
 * Draws each reel's stop from the platform's generator before the reels move, storing it as the
 * drawn index, its pixel offset, and an offset kSettleDistance short of that where the reel slows.
 */
#include "evaluation/ReelStrip.h"
#include "game/Form1.h"

namespace velquara {

void Form1::DrawStop(int reel) {
  const int n = platform_.random.Uniform(1, kStripLength);
  ReelRand(reel) = static_cast<std::int16_t>(n);
  // Drawing 3 gives a stop three symbol heights along the strip.
  ReelStop(reel) = static_cast<std::int16_t>(kSymbolHeight * n);
  ReelSlow(reel) = static_cast<std::int16_t>(kSymbolHeight * n - kSettleDistance);
}

void Form1::Random1() {
  DrawStop(1);
}
void Form1::Random2() {
  DrawStop(2);
}
void Form1::Random3() {
  DrawStop(3);
}
void Form1::Random4() {
  DrawStop(4);
}
void Form1::Random5() {
  DrawStop(5);
}

// The outcome is fixed here, before the reels move.
void Form1::DrawAllStops() {
  Random1();
  ReelState(1) = 0;
  Random2();
  ReelState(2) = 0;
  Random3();
  ReelState(3) = 0;
  Random4();
  ReelState(4) = 0;
  Random5();
  ReelState(5) = 0;
}

}  // namespace velquara
