#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "rules/Keys.h"

namespace velquara::par {

using Line = std::array<Row, 5>;
using RunPays = std::array<std::uint16_t, 6>;

// The line counts the play buttons offer.
inline constexpr auto kPlayableLines = kPlayableLineCounts;

// What a pay sheet is computed from. Every default is the game's own table, so the sheet
// can never drift from the game; tests hand in smaller tables to check the arithmetic.
struct Rules {
  std::span<const Symbol> strip = kReelStrip;
  std::span<const Line> paylines = kPaylines;
  std::span<const RunPays, kGroupCount> linePays = kLinePays;
  std::span<const std::uint16_t, 6> scatterPays = kScatterPays;
  int triggerPyramids = kTriggerPyramids;
  int freeGamesPerTrigger = kFreeGamesPerTrigger;
  int freeGameMultiplier = kFreeGameMultiplier;
};

// The pyramid pay per credit of total bet; more than five in view pays nothing, as in play.
constexpr std::uint32_t ScatterPay(const Rules& rules, int pyramids) {
  return pyramids < 6 ? rules.scatterPays[static_cast<std::size_t>(pyramids)] : 0;
}

}  // namespace velquara::par
