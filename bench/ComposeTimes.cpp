// velquara-compose-times: each kind of frame composed again and again, timed with the clock
// alone, so that the same program runs natively and as WebAssembly (where Google Benchmark is
// not to be had). Prints one line a kind: its name and the median microseconds a frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/ComposeRig.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kRounds = 15;
  constexpr int kFramesPerRound = 200;
  for (const auto& [kind, name] : velquara::bench::kKinds) {
    velquara::bench::Rig rig(kind);
    std::vector<double> perFrame;
    for (int round = 0; round < kRounds; ++round) {
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < kFramesPerRound; ++i) rig.Compose();
      const std::chrono::duration<double, std::micro> took = Clock::now() - start;
      perFrame.push_back(took.count() / kFramesPerRound);
    }
    std::nth_element(perFrame.begin(), perFrame.begin() + kRounds / 2, perFrame.end());
    std::printf("%-12s %8.1f us\n", name, perFrame[kRounds / 2]);
  }
  return 0;
}
