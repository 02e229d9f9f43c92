#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "evaluation/FixedText.h"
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

// How a place words one pay. The reel screen's strip, the recall screen and the recall tool
// each have their own room and their own words for the same pay.
struct PayWording {
  std::string_view line;      // before the line's number
  std::string_view symbol;    // between the line's number and the symbol's name
  std::string_view credits;   // between the run and the credits
  std::string_view pyramids;  // between the pyramids' count and the credits
};

// Long enough for any wording above with the longest name and the largest pay.
using PayText = FixedText<96>;

// One pay in words: the line, the symbol's name (the one the player reads, which the caller
// knows from its pictures) and its run, then the credits; the pyramids by their count. Made
// without allocating, so the strip can say it every frame.
PayText DescribePay(const SymbolPay& pay, std::string_view symbolName, const PayWording& words);

}  // namespace velquara
