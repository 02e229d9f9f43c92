// velquara-first-frame: the game's own start-up, ended as soon as the first frame is on
// screen, so that whole-process timing measures the time to the first frame.
#include "app/Run.h"

int main() {
  return velquara::RunVelquara(true);
}
