/*
 * Turns a game's table of runs and its pyramid count into a list of pays, and words one pay as
 * text. ListPays gives each symbol a single pay for its longest run at the line stake, and the
 * pyramids one pay at the total stake. DescribePay formats one entry into fixed room.
 */
#include "evaluation/Pays.h"

#include <algorithm>

#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"

namespace velquara {

int ListPays(const LineHitTable& runs, std::uint8_t pyramids, std::int32_t lineStake,
             std::int32_t totalStake, PayList& pays) {
  int n = 0;
  for (Symbol sym : kPayOrder) {
    const int g = Group(sym);
    int longest = 0, line = 0;
    for (int l = 1; l <= kLineCount; ++l) {
      if (runs(g, l) > longest) {
        longest = runs(g, l);
        line = l;
      }
    }
    // Every group pays 0 for a run of 0, so a symbol with no run adds no entry.
    const int units = kLinePays[static_cast<std::size_t>(g)][static_cast<std::size_t>(longest)];
    if (units > 0)
      pays[static_cast<std::size_t>(n++)] = {line, sym, longest, std::int64_t{units} * lineStake};
  }
  // Counts above five pay nothing rather than index past the five-entry table.
  const int scatter = pyramids <= 5 ? kScatterPays[pyramids] : 0;
  if (scatter > 0) {
    pays[static_cast<std::size_t>(n++)] = {0, Symbol::Pyramid, pyramids,
                                           std::int64_t{scatter} * totalStake};
  }
  std::sort(pays.begin(), pays.begin() + n, [](const SymbolPay& a, const SymbolPay& b) {
    return (a.line == 0 ? kLineCount + 1 : a.line) < (b.line == 0 ? kLineCount + 1 : b.line);
  });
  return n;
}

PayText DescribePay(const SymbolPay& pay, std::string_view symbolName, const PayWording& words) {
  PayText text;
  if (pay.line == 0) {
    // The pyramid text is the count, words.pyramids, then the credits; it has no line or symbol
    // name.
    text << std::int64_t{pay.run} << words.pyramids << pay.credits;
  } else {
    text << words.line << std::int64_t{pay.line} << words.symbol << symbolName << " x"
         << std::int64_t{pay.run} << words.credits << pay.credits;
  }
  return text;
}

}  // namespace velquara
