#include "game/Form1.h"
#include "platform/Error.h"
#include "ui/ControlTable.h"

namespace velquara {

void Form1::DisplayRecovery() {
  // Nothing is drawn while another program holds the display; events still run.
  while (!platform_.drawing.ExclusiveModeActive()) platform_.events.DoEvents(*this);
  platform_.events.DoEvents(*this);
}

// Composes one frame and shows it. An error abandons the frame without a flip; the next
// frame starts afresh.
void Form1::blt() {
  if (!DisplayReady) return;
  try {
    WinCountUp();
    DisplayRecovery();
    if (GambleShown) GambleFrameStep();
    if (SplashTime > 1) {
      SplashShown = kFalse;
      platform_.controls.SetTimerEnabled(TimerId::TimerSScreen, false);
    }
    platform_.drawing.Flip();
  } catch (const PlatformError&) {
  }
}

}  // namespace velquara
