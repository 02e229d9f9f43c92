/*
 * Entry point of velquara-replay: refuses to run when standard output is closed, then hands the
 * standard streams to ReplayMain.
 */
#include <iostream>

#include "tools/common/Output.h"
#include "tools/replay/Script.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (!velquara::StandardOutputOpen()) {
    std::cerr << "velquara-replay: standard output is closed\n";
    return velquara::kReplayOutputFailed;
  }
  return velquara::ReplayMain(argc, argv, std::cin, std::cout, std::cerr);
}
