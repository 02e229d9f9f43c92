#pragma once

#include <cstdint>
#include <vector>

#include "display/Aids.h"
#include "display/Notice.h"
#include "rules/GameLog.h"
#include "rules/GameState.h"
#include "rules/Records.h"

namespace velquara {

// Everything a frame is composed from, as the game holds it: the rules' state, the player's
// aids, what the screen says of keeping, the games the recall screen pages through (the
// latest first, with the one before the oldest of them when it was read), the player's
// records, the games autoplay
// has still to play, and the clock's tick. The view reads it and keeps none of it.
// `historyRead` is new whenever the game's reading of its history gave other recalled games
// or records than the last one: the view knows from it alone whether those screens changed,
// without keeping copies of a thousand games to compare.
struct Scene {
  const GameState& state;
  const Aids& aids;
  const KeepingNotice& keeping;
  const std::vector<GameLog>& recalled;
  const Records& records;  // as the RECORDS key worked them out; shown while the aids say so
  std::uint64_t historyRead;
  std::uint16_t autoplayLeft;
  std::int64_t tick;
};

}  // namespace velquara
