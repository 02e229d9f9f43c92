// velquara: the game in its window. It takes no options.
#include "app/Run.h"

int main() {
  return velquara::RunVelquara(false);
}
