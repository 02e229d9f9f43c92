#include "rules/GameLog.h"

#include "evaluation/PayTable.h"
#include "rules/GameState.h"

namespace velquara {

RecalledSpin Revalue(const GameLog& game, const LoggedSpin& spin, bool free) {
  const std::int64_t k = free ? kFreeGameMultiplier : 1;
  // A decoded log's stakes are the play keys' own; held at the meter's top for any other.
  const std::int32_t lineStake = CapToMeter(k * game.betPerLine);
  const std::int32_t totalStake = CapToMeter(k * game.stake);
  RecalledSpin out;
  for (int reel = 1; reel <= 5; ++reel)
    out.stops[static_cast<std::size_t>(reel - 1)] = spin.stops(reel);
  Evaluate(out.stops, game.lines, lineStake, totalStake, out.value);
  out.count = ListPays(out.value.LineHits, out.value.pyramids, lineStake, totalStake, out.pays);
  return out;
}

}  // namespace velquara
