#pragma once

#include <array>
#include <cstdint>

#include "evaluation/LineHits.h"

namespace velquara {

// The stop 1..24 of reels 1..5.
using ReelStops = std::array<int, 5>;

// What one game's stops are worth and what they light up.
struct Evaluation {
  // Run length of each symbol's group along each played line, from reel 1.
  LineHitTable LineHits{};
  // Credits: each symbol once for its longest run at the line stake, the pyramids at the
  // total stake. Summed at 64 bits; the caller decides what fits its meter.
  std::int64_t pay = 0;
  std::uint8_t pyramids = 0;
  // Per reel 1..5 (index 0 first): the row (0 top .. 2 bottom) of the TUT that carries a
  // played run, and of the pyramid in view; -1 where there is none.
  std::array<std::int8_t, 5> tutRow{-1, -1, -1, -1, -1};
  std::array<std::int8_t, 5> pyramidRow{-1, -1, -1, -1, -1};
};

// The pays of a table of runs and a pyramid count: each symbol once for its longest run
// at the line stake, in the pay order, then the pyramids at the total stake.
std::int64_t PayFor(const LineHitTable& runs, std::uint8_t pyramids, std::int32_t lineStake,
                    std::int32_t totalStake);

// Values five stops on lines 1..lines, for any count of the paylines (which counts a game
// may be played on is the play keys' to say, rules/Keys.h); no lines, or more than there
// are, value nothing. The one valuation of the game: play, the pay sheet and the simulator
// all call it. Writes into `out` so that a caller valuing millions of
// games reuses one result.
void Evaluate(const ReelStops& stops, int lines, std::int32_t lineStake, std::int32_t totalStake,
              Evaluation& out);

inline Evaluation Evaluate(const ReelStops& stops, int lines, std::int32_t lineStake,
                           std::int32_t totalStake) {
  Evaluation e;
  Evaluate(stops, lines, lineStake, totalStake, e);
  return e;
}

}  // namespace velquara
