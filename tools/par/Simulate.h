#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace velquara::par {

class ValueTable;

struct Simulation {
  int lines = 0;
  std::uint64_t games = 0;      // paid games
  std::uint64_t freeGames = 0;  // free games played, re-triggers included
  std::uint64_t triggers = 0;   // paid games that won free games
  double rtp = 0;               // measured return, in total stakes
  double sd = 0;                // of one paid game's award with its free games
  double skewness = 0;          // of the same
  // The 99% confidence interval of the return, when the games were enough for one (see
  // HasInterval); otherwise both are NaN.
  double low = std::numeric_limits<double>::quiet_NaN();
  double high = std::numeric_limits<double>::quiet_NaN();

  // The interval stands on the measured return being near normal, which takes more games
  // the more lopsided one game's award is: at least kMinGamesForInterval, some spread, and
  // more than 25 times the squared skewness (Cochran's rule for a normal interval).
  static constexpr std::uint64_t kMinGamesForInterval = 1000;
  bool HasInterval() const { return !std::isnan(low); }
  bool Contains(double rtpExact) const { return low <= rtpExact && rtpExact <= high; }
};

// How the games' stops are valued: read from a table of every combination's value, made at
// the start of the run (a free game pays the free games' multiple of it), or one game at a
// time as play values them, paid games through Evaluate and free games through the rules'
// ValueGame (slow: kept to show that the two agree).
enum class Valuation : std::uint8_t { Table, EachGame };

// Plays `games` paid games at one credit a line on `threads` headless games with seeds
// derived from `seed`. A game that wins free games has its valuation put into the state
// and goes on through the game's own free-game steps.
Simulation Simulate(int lines, std::uint64_t games, std::uint64_t seed, int threads = 2,
                    Valuation valuation = Valuation::Table);

// The same games one at a time, for a caller that follows each award as it comes (a
// player's credit, the spread of one game's pay): `take` receives each paid game's award in
// credits at one credit a line, its free games included. One player, seeded by `seed`.
void PlayPaidGames(int lines, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take);
// The same from a table made once at the line count and shared by every thread's player:
// made for each, it would be the greater part of a short stream's time.
void PlayPaidGames(const ValueTable& table, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take);

}  // namespace velquara::par
