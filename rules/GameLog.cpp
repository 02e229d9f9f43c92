#include "rules/GameLog.h"

#include <algorithm>
#include <limits>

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

std::int64_t GameLog::WinLeft() const {
  // The play key left on the win meter only what would not fit the credit meter; the credit
  // meter then lost the stake and took nothing more until the next game.
  // Held at the ends of 64 bits, as CreditAfter is, for a log no decoder has bounded.
  const std::int64_t creditLeft =
      AddHeld(std::min<std::int64_t>(creditBefore, kMeterMax), -std::int64_t{stake});
  std::int64_t left = 0;
  if (__builtin_sub_overflow(CreditAfter(), creditLeft, &left))
    return creditLeft < 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
  return left;
}

CreditSeen SeenBefore(const GameLog& game, const GameLog* before) {
  CreditSeen seen{game.creditBefore, 0};
  // Between two games the credit and the win together only grow, by credit put in.
  if (before == nullptr || before->number + 1 != game.number ||
      before->CreditAfter() > game.creditBefore)
    return seen;
  const std::int64_t win = before->WinLeft();
  if (win <= 0 || win > game.creditBefore) return seen;
  seen.winTakenIn = win;
  seen.credit = game.creditBefore - win;
  return seen;
}

}  // namespace velquara
