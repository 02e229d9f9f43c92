#include <algorithm>
#include <array>

#include "evaluation/PayTable.h"
#include "game/Form1.h"

namespace velquara {

// Pays are added at 64 bits. The meter stops at its top rather than wrap; no run of
// games comes near it (a paid game pays at most a few hundred thousand credits).
void Form1::AddPay(std::int64_t amount) {
  const std::int64_t sum = std::int64_t{Win} + amount;
  Win = CapToMeter(sum);
}

namespace {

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

// Each symbol pays once, for its longest run over all lines; then the pyramids.
void Form1::AddLineAndScatterPays(std::int32_t lineStake, std::int32_t totalStake) {
  // The pays are summed and added once: every one is positive, so the meter's stop at its
  // top comes out the same as adding them one by one.
  std::int64_t lineUnits = 0;
  for (Symbol s : kPayOrder) {
    const int g = Group(s);
    const auto* lines =
        LineHits.bytes.data() + std::size_t{kLineCount} * static_cast<std::size_t>(g);
    lineUnits +=
        kLinePays[static_cast<std::size_t>(g)][static_cast<std::size_t>(LongestRun(lines))];
  }
  const std::int64_t scatterUnits = PyramidCount <= 5 ? kScatterPays[PyramidCount] : 0;
  const std::int64_t pay = lineUnits * lineStake + scatterUnits * totalStake;
  if (pay != 0) AddPay(pay);
}

void Form1::WinCheck() {
  AddLineAndScatterPays(BetPerLine, TotalBet);
}

void Form1::FeatureWinCheck() {
  FeatureLineStake = static_cast<std::int16_t>(kFreeGameMultiplier * BetPerLine);
  FeatureTotalStake = static_cast<std::int16_t>(kFreeGameMultiplier * TotalBet);
  AddLineAndScatterPays(FeatureLineStake, FeatureTotalStake);
}

}  // namespace velquara
