#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/par/Rules.h"

namespace velquara::par {

// What each reel shows at each stop, held as the set of played lines that read each symbol
// there: a run along a line is then an AND of one word per reel.
class StopTable {
 public:
  explicit StopTable(const Rules& rules);

  int Stops() const { return stops_; }
  // Bit L-1 set when line L's cell on `reel` (0..4) at stop index `stop` (0-based) shows
  // the symbol of `group`.
  std::uint32_t LinesShowing(int reel, int stop, int group) const {
    return masks_[static_cast<std::size_t>((reel * stops_ + stop) * kGroupCount + group)];
  }
  int Pyramids(int stop) const { return pyramids_[static_cast<std::size_t>(stop)]; }

 private:
  int stops_;
  std::vector<std::uint32_t> masks_;
  std::vector<std::uint8_t> pyramids_;
};

// Row 0..2 of a reel at stop 1..n, read from the strip the way the reel window reads it.
Symbol Shown(const Rules& rules, int stop, int row);

// The lines 1..lines as a set of bits.
constexpr std::uint32_t FirstLines(int lines) {
  return lines >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << lines) - 1;
}

// One combination of stops valued alone: what the sheet counts, one game at a time.
struct Award {
  std::uint32_t linePay = 0;  // credits at one credit a line
  int pyramids = 0;
  std::array<std::uint8_t, kGroupCount> runs{};  // each symbol's longest run on a played line
};
Award Evaluate(const Rules& rules, const StopTable& table, const std::array<int, 5>& stops,
               int lines);

}  // namespace velquara::par
