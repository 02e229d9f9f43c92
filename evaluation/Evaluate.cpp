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

// What reel 1 alone gives at each stop for each count of lines (index 0 one line): every
// played line showing a line symbol starts a run of one. Taken whole by each valuation
// rather than built line by line.
struct FirstReel {
  LineHitTable hits{};
  std::uint32_t alive = 0;
  std::array<std::uint8_t, kGroupCount> longest{};
};
constexpr auto kFirstReel = [] {
  std::array<std::array<FirstReel, kStripLength + 1>, kLineCount> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    for (std::size_t stop = 1; stop <= kStripLength; ++stop) {
      FirstReel& f = table[c][stop];
      for (int i = 0; i <= static_cast<int>(c); ++i) {
        const Symbol s = kLineSymbols[0][stop][static_cast<std::size_t>(i)];
        if (!IsLineSymbol(s)) continue;
        f.hits.bytes[static_cast<std::size_t>(kLineCount * Group(s) + i)] = 1;
        f.longest[static_cast<std::size_t>(Group(s))] = 1;
        f.alive |= 1u << i;
      }
    }
  }
  return table;
}();

// Each symbol once, for its longest run, in the pay order; then the pyramids.
std::int64_t Price(const std::array<std::uint8_t, kGroupCount>& longest, std::uint8_t pyramids,
                   std::int32_t lineStake, std::int32_t totalStake) {
  std::int64_t lineUnits = 0;
  for (Symbol s : kPayOrder) {
    const auto g = static_cast<std::size_t>(Group(s));
    lineUnits += kLinePays[g][longest[g]];
  }
  const std::int64_t scatterUnits = pyramids <= 5 ? kScatterPays[pyramids] : 0;
  return lineUnits * lineStake + scatterUnits * totalStake;
}

}  // namespace

// Reel 1 starts a run on every played line that shows a line symbol there; later reels
// only look at the lines whose run is still unbroken (a broken run never grows again), and
// such a run grows exactly when the reel shows the symbol it started with.
void Evaluate(const ReelStops& stops, int lines, std::int32_t lineStake, std::int32_t totalStake,
              Evaluation& out) {
  out.pay = 0;
  out.pyramids = 0;
  out.tutRow.fill(-1);
  out.pyramidRow.fill(-1);
  const bool onTheStrip = std::all_of(stops.begin(), stops.end(),
                                      [](int stop) { return stop >= 1 && stop <= kStripLength; });
  if (lines < 1 || lines > kLineCount || !onTheStrip) {  // nothing in view to value
    out.LineHits.Clear();
    return;
  }

  const auto stop1 = static_cast<std::size_t>(stops[0]);
  const FirstReel& start = kFirstReel[static_cast<std::size_t>(lines - 1)][stop1];
  const LineSymbols& first = kLineSymbols[0][stop1];
  out.LineHits = start.hits;
  // Runs only grow reel by reel, so a symbol's longest run is the last reel it reached.
  std::array<std::uint8_t, kGroupCount> longest = start.longest;
  std::uint32_t alive = start.alive;
  for (std::size_t reel = 0; reel < 5; ++reel) {
    const auto stop = static_cast<std::size_t>(stops[reel]);
    if (reel > 0) {
      const LineSymbols& onLine = kLineSymbols[reel][stop];
      std::uint32_t grown = 0;
      for (std::uint32_t left = alive; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        const Symbol s = onLine[i];
        if (s != first[i]) continue;
        out.LineHits.bytes[static_cast<std::size_t>(kLineCount * Group(s)) + i] =
            static_cast<std::uint8_t>(reel + 1);
        longest[static_cast<std::size_t>(Group(s))] = static_cast<std::uint8_t>(reel + 1);
        grown |= 1u << i;
      }
      alive = grown;
    }
    // The TUT is marked in the row of the last line, in line order, whose run it carries.
    const std::uint32_t tut = alive & kTutLines[reel][stop];
    if (tut != 0)
      out.tutRow[reel] =
          static_cast<std::int8_t>(LineRow(std::bit_width(tut), 1 + static_cast<int>(reel)));
    out.pyramidRow[reel] = kPyramidRow[stop];
    out.pyramids = static_cast<std::uint8_t>(out.pyramids + (kPyramidRow[stop] >= 0 ? 1 : 0));
  }

  out.pay = Price(longest, out.pyramids, lineStake, totalStake);
}

std::int64_t PayFor(const LineHitTable& hits, std::uint8_t pyramids, std::int32_t lineStake,
                    std::int32_t totalStake) {
  std::array<std::uint8_t, kGroupCount> longest{};
  for (int g = 0; g < kGroupCount; ++g) {
    for (int line = 1; line <= kLineCount; ++line) {
      const auto i = static_cast<std::size_t>(g);
      longest[i] = std::max(longest[i], hits(g, line));
    }
  }
  return Price(longest, pyramids, lineStake, totalStake);
}

}  // namespace velquara
