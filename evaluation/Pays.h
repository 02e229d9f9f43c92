#pragma once

#include <array>
#include <cstdint>

#include "evaluation/LineHits.h"
#include "evaluation/PayTable.h"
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

// The most one spin can pay at these stakes: every symbol's five of a kind at the line stake
// and five pyramids at the total stake. No spin shows all of them; as a bound it is safe.
constexpr std::int64_t MostOneSpinPays(std::int32_t lineStake, std::int32_t totalStake) {
  std::int64_t units = 0;
  for (const auto& pays : kLinePays) units += pays[5];
  return units * lineStake + std::int64_t{kScatterPays[5]} * totalStake;
}

// The most a paid game can bring, its first round of free games at triple stakes included.
constexpr std::int64_t MostAGamePays(std::int32_t lineStake, std::int32_t totalStake) {
  return MostOneSpinPays(lineStake, totalStake) *
         (1 + std::int64_t{kFreeGameMultiplier} * kFreeGamesPerTrigger);
}

// The pays of a table of runs, each symbol once for its longest run at the line stake and
// the pyramids at the total stake, in line order with the pyramids last, as the screen and
// the history tell them. Returns how many there are.
int ListPays(const LineHitTable& runs, std::uint8_t pyramids, std::int32_t lineStake,
             std::int32_t totalStake, PayList& pays);

}  // namespace velquara
