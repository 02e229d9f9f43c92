#pragma once

#include <cstdint>

namespace velquara::par {

struct Simulation {
  int lines = 0;
  std::uint64_t games = 0;      // paid games
  std::uint64_t freeGames = 0;  // free games played, re-triggers included
  std::uint64_t triggers = 0;   // paid games that won free games
  double rtp = 0;               // measured return, in total stakes
  double sd = 0;                // of one paid game's award with its free games
  double low = 0, high = 0;     // 99% confidence interval of the return

  bool Contains(double rtpExact) const { return low <= rtpExact && rtpExact <= high; }
};

// Plays `games` paid games at one credit a line through the game's own payline scan, pay
// routines and free-game check, on `threads` headless games with seeds derived from `seed`.
Simulation Simulate(int lines, std::uint64_t games, std::uint64_t seed, int threads = 2);

}  // namespace velquara::par
