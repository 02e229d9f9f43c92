/*
 * Precomputes, for every strip stop, which paylines show each symbol group on each reel and how
 * many pyramids are in view, so that Evaluate values five stops by ANDing one mask per reel.
 */
#include "tools/par/StopTable.h"

#include <cassert>

namespace velquara::par {

Symbol Shown(const Rules& rules, int stop, int row) {
  return WindowSymbol(rules.strip, stop, row);
}

StopTable::StopTable(const Rules& rules)
    : stops_(static_cast<int>(rules.strip.size())),
      masks_(static_cast<std::size_t>(5 * stops_ * kGroupCount)),
      pyramids_(static_cast<std::size_t>(stops_)) {
  // Line sets are 32-bit words, one bit per payline.
  assert(rules.paylines.size() <= 32);
  for (int stop = 0; stop < stops_; ++stop) {
    for (int row = Top; row <= Bottom; ++row) {
      // Shown takes 1-based stops, while the tables are indexed from 0.
      if (Shown(rules, stop + 1, row) == Symbol::Pyramid)
        ++pyramids_[static_cast<std::size_t>(stop)];
    }
    for (int reel = 0; reel < 5; ++reel) {
      for (std::size_t line = 0; line < rules.paylines.size(); ++line) {
        const Symbol s =
            Shown(rules, stop + 1, rules.paylines[line][static_cast<std::size_t>(reel)]);
        if (!IsLineSymbol(s)) continue;
        const auto at = static_cast<std::size_t>((reel * stops_ + stop) * kGroupCount + Group(s));
        masks_[at] |= std::uint32_t{1} << line;
      }
    }
  }
}

Award Evaluate(const Rules& rules, const StopTable& table, const std::array<int, 5>& stops,
               int lines) {
  Award award;
  for (int reel = 0; reel < 5; ++reel) award.pyramids += table.Pyramids(stops[reel] - 1);
  for (int g = 0; g < kGroupCount; ++g) {
    std::uint32_t running = FirstLines(lines);
    int run = 0;
    for (int reel = 0; reel < 5; ++reel) {
      running &= table.LinesShowing(reel, stops[static_cast<std::size_t>(reel)] - 1, g);
      if (running == 0) break;
      run = reel + 1;
    }
    award.runs[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(run);
    award.linePay += rules.linePays[static_cast<std::size_t>(g)][static_cast<std::size_t>(run)];
  }
  return award;
}

}  // namespace velquara::par
