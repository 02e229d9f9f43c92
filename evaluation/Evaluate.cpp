#include "evaluation/Evaluate.h"

#include <algorithm>
#include <bit>

#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

namespace {

using LineSymbols = std::array<Symbol, kLineCount>;

// What each line reads on reel 1..5 (index 0 first) at stop 1..24 (index 0 unused).
constexpr std::array<std::array<LineSymbols, kStripLength + 1>, 5> kLineSymbols = [] {
  std::array<std::array<LineSymbols, kStripLength + 1>, 5> table{};
  for (int reel = 1; reel <= 5; ++reel) {
    for (int stop = 1; stop <= kStripLength; ++stop) {
      for (int line = 1; line <= kLineCount; ++line) {
        table[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(stop)]
             [static_cast<std::size_t>(line - 1)] =
                 kStopWindows[static_cast<std::size_t>(stop)][LineRow(line, reel)];
      }
    }
  }
  return table;
}();

// The same, as the set of lines (bit L-1 for line L) that read a TUT.
constexpr std::array<std::array<std::uint32_t, kStripLength + 1>, 5> kTutLines = [] {
  std::array<std::array<std::uint32_t, kStripLength + 1>, 5> table{};
  for (std::size_t reel = 0; reel < 5; ++reel) {
    for (std::size_t stop = 1; stop <= kStripLength; ++stop) {
      for (std::size_t line = 0; line < kLineCount; ++line) {
        if (kLineSymbols[reel][stop][line] == Symbol::Tut) table[reel][stop] |= 1u << line;
      }
    }
  }
  return table;
}();

// The row of the pyramid in view at each stop, -1 for none (the strip holds one pyramid,
// so a window shows at most one).
constexpr std::array<std::int8_t, kStripLength + 1> kPyramidRow = [] {
  std::array<std::int8_t, kStripLength + 1> rows{};
  for (std::size_t stop = 0; stop <= kStripLength; ++stop) {
    rows[stop] = -1;
    if (stop == 0) continue;
    for (int row = Top; row <= Bottom; ++row) {
      if (kStopWindows[stop][static_cast<std::size_t>(row)] == Symbol::Pyramid)
        rows[stop] = static_cast<std::int8_t>(row);
    }
  }
  return rows;
}();

static_assert(std::count(kReelStrip.begin(), kReelStrip.end(), Symbol::Pyramid) == 1);

// The largest of a group's twenty counts: the first sixteen against the last sixteen, then
// across those sixteen, which the compiler takes as a few vector steps. This runs for
// every symbol of every game.
int LongestRun(const std::uint8_t* lines) {
  static_assert(kLineCount == 20);
  std::array<std::uint8_t, 16> pairs{};
  for (std::size_t i = 0; i < 16; ++i) pairs[i] = std::max(lines[i], lines[i + 4]);
  std::uint8_t m = 0;
  for (std::uint8_t v : pairs) m = std::max(m, v);
  return m;
}

}  // namespace

// Reel 1 starts a run on every played line that shows a line symbol there; later reels
// only look at the lines whose run is still unbroken (a broken run never grows again), and
// such a run grows exactly when the reel shows the symbol it started with.
void Evaluate(const ReelStops& stops, int lines, std::int32_t lineStake, std::int32_t totalStake,
              Evaluation& out) {
  out.LineHits.Clear();
  out.pay = 0;
  out.pyramids = 0;
  out.tutRow.fill(-1);
  out.pyramidRow.fill(-1);
  if (!IsPlayableLineCount(lines)) return;
  for (int stop : stops) {
    if (stop < 1 || stop > kStripLength) return;  // not a stop: nothing in view to value
  }

  std::array<Symbol, kLineCount> first{};
  std::uint32_t alive = 0;
  for (std::size_t reel = 0; reel < 5; ++reel) {
    const auto stop = static_cast<std::size_t>(stops[reel]);
    const LineSymbols& onLine = kLineSymbols[reel][stop];
    std::uint32_t grown = 0;
    if (reel == 0) {
      for (int i = 0; i < lines; ++i) {
        const Symbol s = onLine[static_cast<std::size_t>(i)];
        if (!IsLineSymbol(s)) continue;
        first[static_cast<std::size_t>(i)] = s;
        out.LineHits(Group(s), i + 1) = 1;
        grown |= 1u << i;
      }
    } else {
      for (std::uint32_t left = alive; left != 0; left &= left - 1) {
        const int i = std::countr_zero(left);
        const Symbol s = onLine[static_cast<std::size_t>(i)];
        if (s != first[static_cast<std::size_t>(i)]) continue;
        out.LineHits(Group(s), i + 1) = static_cast<std::uint8_t>(reel + 1);
        grown |= 1u << i;
      }
    }
    alive = grown;
    // The TUT is marked in the row of the last line, in line order, whose run it carries.
    const std::uint32_t tut = alive & kTutLines[reel][stop];
    if (tut != 0)
      out.tutRow[reel] =
          static_cast<std::int8_t>(LineRow(std::bit_width(tut), 1 + static_cast<int>(reel)));
    out.pyramidRow[reel] = kPyramidRow[stop];
    out.pyramids = static_cast<std::uint8_t>(out.pyramids + (kPyramidRow[stop] >= 0 ? 1 : 0));
  }

  out.pay = PayFor(out.LineHits, out.pyramids, lineStake, totalStake);
}

std::int64_t PayFor(const LineHitTable& hits, std::uint8_t pyramids, std::int32_t lineStake,
                    std::int32_t totalStake) {
  std::int64_t lineUnits = 0;
  for (Symbol s : kPayOrder) {
    const int g = Group(s);
    const auto* runs = hits.bytes.data() + std::size_t{kLineCount} * static_cast<std::size_t>(g);
    lineUnits += kLinePays[static_cast<std::size_t>(g)][static_cast<std::size_t>(LongestRun(runs))];
  }
  const std::int64_t scatterUnits = pyramids <= 5 ? kScatterPays[pyramids] : 0;
  return lineUnits * lineStake + scatterUnits * totalStake;
}

}  // namespace velquara
