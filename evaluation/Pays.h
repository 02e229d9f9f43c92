#pragma once

#include <array>
#include <cstdint>

#include "evaluation/LineHits.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

// One pay of a game: a symbol's run along the first line that carries it, or the pyramids
// (line 0), with what it paid.
struct SymbolPay {
  int line;
  Symbol symbol;
  int run;
  std::int64_t credits;
};

using PayList = std::array<SymbolPay, kGroupCount + 1>;

// The pays of a table of runs, each symbol once for its longest run at the line stake and
// the pyramids at the total stake, in line order with the pyramids last, as the screen and
// the history tell them. Returns how many there are.
int ListPays(const LineHitTable& runs, std::uint8_t pyramids, std::int32_t lineStake,
             std::int32_t totalStake, PayList& pays);

}  // namespace velquara
