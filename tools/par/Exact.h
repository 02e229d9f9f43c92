#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/par/Rules.h"

namespace velquara::par {

// Counts over every combination of stops for one line count. Pays are in credits at one
// credit a line, so they hold for any bet per line.
struct Tally {
  int lines = 0;
  std::uint64_t combinations = 0;
  std::uint64_t linePays = 0;
  std::uint64_t scatterPays = 0;
  std::uint64_t triggers = 0;
  std::uint64_t paysWhenTriggered = 0;
  std::vector<std::uint64_t> byPay;  // combinations by the whole pay of the game
  // Combinations by the run each symbol is paid for (0 when it pays nothing on a line).
  std::array<std::array<std::uint64_t, 6>, kGroupCount> byRun{};

  Tally& operator+=(const Tally& other);
};

// Every combination of stops, valued for each line count in one pass; the stops of reel 1
// are shared out over `threads`.
std::vector<Tally> CountAll(const Rules& rules = {},
                            std::span<const int> lineCounts = kPlayableLines, int threads = 2);

}  // namespace velquara::par
