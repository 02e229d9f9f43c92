#include "game/Form1.h"

namespace velquara {

// One step of the win meter towards Win, once per composed frame.
void Form1::WinCountUp() {
  const std::int32_t d = Win - WinShown;
  std::int32_t step = 0;
  if (d > 100000000) {
    step = 1000000;  // there is no step of 10000000
  } else if (d > 1000000) {
    step = 100000;
  } else if (d > 100000) {
    step = 10000;
  } else if (d > 10000) {
    step = 1000;
  } else if (d > 1000) {
    step = 100;
  } else if (d > 100) {
    step = 10;
  } else if (d > 0) {
    step = 1;
  }
  if (step == 0) {
    StopWinTick();
    return;
  }
  WinShown += step;
  PlayWinTick();
}

void Form1::Command1_Click() {
  // The credit meter is 32 bits: a credit-in that would carry it past its top is refused.
  if (Credits > kMeterMax - kCreditIn) {
    DoubleLoseSound();
    return;
  }
  PlayAddCash();
  Credits += kCreditIn;
}

}  // namespace velquara
