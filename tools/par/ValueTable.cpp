#include "tools/par/ValueTable.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "tools/par/StopTable.h"

namespace velquara::par {
namespace {

// The most any combination could pay on its lines: every symbol at its top run at once.
constexpr std::uint32_t kMostLinePay = [] {
  std::uint32_t most = 0;
  for (const RunPays& pays : kLinePays) most += *std::max_element(pays.begin(), pays.end());
  return most;
}();

std::uint32_t LinePay(int group, int run) {
  return kLinePays[static_cast<std::size_t>(group)][static_cast<std::size_t>(run)];
}

// The runs that reels 1 to 3 leave, by the sheet's way of valuing (StopTable's Evaluate):
// each symbol that reel 1 shows on a played line (a window has three cells, so at most
// three), with the lines its run still covers after reel 2 and after reel 3. A symbol that
// starts no run pays nothing.
struct FirstThreeRuns {
  std::size_t count = 0;
  std::array<int, 3> group{};
  std::array<std::uint32_t, 3> afterTwo{}, afterThree{};
  int pyramids = 0;

  FirstThreeRuns(const StopTable& table, std::uint32_t played, std::uint32_t firstThree) {
    const auto t1 = static_cast<int>(firstThree / (kStripLength * kStripLength));
    const auto t2 = static_cast<int>(firstThree / kStripLength % kStripLength);
    const auto t3 = static_cast<int>(firstThree % kStripLength);
    pyramids = table.Pyramids(t1) + table.Pyramids(t2) + table.Pyramids(t3);
    for (int g = 0; g < kGroupCount; ++g) {
      const std::uint32_t lines = table.LinesShowing(0, t1, g) & played;
      if (lines == 0) continue;
      group[count] = g;
      afterTwo[count] = lines & table.LinesShowing(1, t2, g);
      afterThree[count] = afterTwo[count] & table.LinesShowing(2, t3, g);
      ++count;
    }
  }

  bool Settled() const {
    return std::all_of(afterThree.begin(), afterThree.begin() + static_cast<std::ptrdiff_t>(count),
                       [](std::uint32_t lines) { return lines == 0; });
  }

  // What the runs that end by reel 2 pay: runs of one or two.
  std::uint32_t SettledPay() const {
    std::uint32_t pay = 0;
    for (std::size_t r = 0; r < count; ++r) {
      if (afterThree[r] == 0) pay += LinePay(group[r], afterTwo[r] != 0 ? 2 : 1);
    }
    return pay;
  }
};

}  // namespace

ValueTable::ValueTable(int lines, int threads) : lines_(lines), firstThree_(kFirstThree) {
  static_assert(kMostLinePay <= kPayMask, "the lines' pay no longer fits its bits");
  static_assert(5 < (1 << (16 - kPayBits)), "five pyramids no longer fit their bits");
  static_assert((5u << kPayBits | kMostLinePay) < kHeldOneByOne, "an entry reads as held");
  static_assert(kHeldOneByOne + kFirstThree - 1 <= 0xFFFF, "the runs held no longer fit");
  assert(lines >= 1 && lines <= kLineCount);
  for (std::size_t k = 0; k < kScatterPays.size(); ++k)
    scatterPay_[k] = static_cast<std::uint32_t>(lines) * kScatterPays[k];
  const StopTable table{Rules{}};
  const std::uint32_t played = FirstLines(lines);
  rows_.resize(kLastTwo);
  for (std::uint32_t k = 0; k < kLastTwo; ++k) {
    const auto pyramids = table.Pyramids(static_cast<int>(k / kStripLength)) +
                          table.Pyramids(static_cast<int>(k % kStripLength));
    rows_[k] = static_cast<std::uint16_t>(pyramids << kPayBits);
  }

  // Reels 1 to 3 settle the lines' pay when no run reaches reel 3: runs of one or two.
  std::vector<std::uint32_t> unsettled;
  for (std::uint32_t f = 0; f < kFirstThree; ++f) {
    const FirstThreeRuns runs(table, played, f);
    if (!runs.Settled()) {
      firstThree_[f] = static_cast<std::uint16_t>(kHeldOneByOne + unsettled.size());
      unsettled.push_back(f);
      continue;
    }
    firstThree_[f] = static_cast<std::uint16_t>(
        runs.SettledPay() | static_cast<std::uint32_t>(runs.pyramids) << kPayBits);
  }

  rows_.resize((1 + unsettled.size()) * kLastTwo);
  const auto fill = [&](std::size_t first, std::size_t step) {
    for (std::size_t u = first; u < unsettled.size(); u += step) {
      const FirstThreeRuns runs(table, played, unsettled[u]);
      const std::uint32_t settled = runs.SettledPay();
      std::uint16_t* out = rows_.data() + (1 + u) * kLastTwo;
      for (int t4 = 0; t4 < kStripLength; ++t4) {
        std::array<std::uint32_t, 3> afterFour{};
        for (std::size_t r = 0; r < runs.count; ++r)
          afterFour[r] = runs.afterThree[r] & table.LinesShowing(3, t4, runs.group[r]);
        const int pyramids = runs.pyramids + table.Pyramids(t4);
        for (int t5 = 0; t5 < kStripLength; ++t5) {
          // A run that reached reel 3 is as long as the reels that still cover one of its
          // lines: the lines it covers only shrink reel by reel.
          std::uint32_t pay = settled;
          for (std::size_t r = 0; r < runs.count; ++r) {
            if (runs.afterThree[r] == 0) continue;
            const int g = runs.group[r];
            const bool five = (afterFour[r] & table.LinesShowing(4, t5, g)) != 0;
            pay += LinePay(g, 3 + (afterFour[r] != 0) + five);
          }
          const auto inView = static_cast<std::uint32_t>(pyramids + table.Pyramids(t5));
          *out++ = static_cast<std::uint16_t>(pay | inView << kPayBits);
        }
      }
    }
  };
  const auto step = static_cast<std::size_t>(std::clamp(threads, 1, kStripLength));
  std::vector<std::jthread> workers;
  for (std::size_t k = 1; k < step; ++k) workers.emplace_back(fill, k, step);
  fill(0, step);
}

}  // namespace velquara::par
