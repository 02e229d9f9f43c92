#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"

namespace velquara::par {

inline constexpr std::uint32_t kCombinations =
    kStripLength * kStripLength * kStripLength * kStripLength * kStripLength;

// The stops of combination 0 .. kCombinations - 1: its digits in base 24, reel 1 the most
// significant, so that the combinations sharing reels 1 to 3 lie side by side.
constexpr ReelStops StopsOf(std::uint32_t combination) {
  ReelStops stops{};
  for (int reel = 4; reel >= 0; --reel) {
    stops[static_cast<std::size_t>(reel)] = static_cast<int>(combination % kStripLength) + 1;
    combination /= kStripLength;
  }
  return stops;
}

// What every combination of stops is worth at one line count, at one credit a line: worked
// out once, so that a simulated paid game is valued by a lookup. Most combinations are
// settled by reels 1 to 3 (no run on a played line reaches reel 3), and then reels 4 and 5
// add only their pyramids: a table of reels 1 to 3 holds those, and only the rest (1% of
// the combinations at one line, 13% at twenty) are held one by one, two bytes each. That
// keeps the whole of it, some 2 MB at twenty lines, in the caches, where the 16 MB of every
// combination one by one would not stay.
class ValueTable {
  // An entry: the lines' pay in the low bits, the pyramids above.
  static constexpr int kPayBits = 13;
  static constexpr std::uint16_t kPayMask = (1u << kPayBits) - 1;

 public:
  // The most any combination pays: the lines' pay fits an entry's bits.
  static constexpr std::uint32_t kMostPay =
      kPayMask +
      std::uint32_t{kLineCount} * *std::max_element(kScatterPays.begin(), kScatterPays.end());

  struct Value {
    std::uint32_t pay;  // the lines' and the pyramids', at one credit a line
    int pyramids;
  };

  // Reels 4 and 5 are the last two digits of a combination.
  static constexpr std::uint32_t kLastTwo = kStripLength * kStripLength;
  static constexpr std::uint32_t kFirstThree = kCombinations / kLastTwo;

  // A combination as the table reads it: reels 1 to 3, and reels 4 and 5.
  struct Stops {
    std::uint16_t firstThree;
    std::uint16_t lastTwo;
    constexpr std::uint32_t Combination() const {
      return std::uint32_t{firstThree} * kLastTwo + lastTwo;
    }
  };
  static constexpr Stops Split(std::uint32_t combination) {
    return {static_cast<std::uint16_t>(combination / kLastTwo),
            static_cast<std::uint16_t>(combination % kLastTwo)};
  }

  // `lines` is a count the paylines have (1 .. 20); the combinations held one by one are
  // shared out over `threads`.
  ValueTable(int lines, int threads);

  int Lines() const { return lines_; }

  Value operator[](std::uint32_t combination) const { return (*this)[Split(combination)]; }

  Value operator[](Stops stops) const {
    const std::uint16_t entry = Entry(stops);
    const int pyramids = entry >> kPayBits;
    return {(entry & kPayMask) + scatterPay_[static_cast<std::size_t>(pyramids)], pyramids};
  }

  // Asks for a combination's entry ahead of its read: under load the caches keep the table
  // of reels 1 to 3, but not always the combinations held one by one.
  void Prefetch(Stops stops) const {
    PrefetchLine(&rows_[RowOf(firstThree_[stops.firstThree]) * kLastTwo + stops.lastTwo]);
  }

 private:
  // An entry of firstThree_ this or above gives, less this, which row of rows_ (after the
  // first) holds its combinations one by one. Two bytes keep that table in the first cache.
  static constexpr std::uint16_t kHeldOneByOne = 0xC000;

  // The row of rows_ that completes an entry of firstThree_: the first row, the pyramids
  // of reels 4 and 5, for the combinations reels 1 to 3 settle. Worked out by a multiply,
  // not a choice, because GCC makes the choice a branch, and at twenty lines one
  // combination in eight would send that branch the wrong way.
  static std::size_t RowOf(std::uint16_t first) {
    const std::size_t held = first >= kHeldOneByOne;
    return held * (std::size_t{first} - kHeldOneByOne + 1);
  }

  std::uint16_t Entry(Stops stops) const {
    const std::uint16_t first = firstThree_[stops.firstThree];
    const auto settled = static_cast<std::uint16_t>(first * (first < kHeldOneByOne));
    return static_cast<std::uint16_t>(settled + rows_[RowOf(first) * kLastTwo + stops.lastTwo]);
  }

  // GCC 12 drops a __builtin_prefetch whose address comes from memory under a condition, so
  // on x86 the instruction is written out.
  static void PrefetchLine(const std::uint16_t* at) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
  }

  int lines_;
  std::array<std::uint32_t, 8> scatterPay_{};  // by pyramids: at most five are ever in view
  // By reels 1 to 3: the entry without the pyramids of reels 4 and 5, or where the
  // combinations they do not settle are held.
  std::vector<std::uint16_t> firstThree_;
  // kLastTwo entries a row: first the pyramids of reels 4 and 5 in place in an entry, added
  // to a settled entry of firstThree_; then a row for each run of combinations held one by
  // one.
  std::vector<std::uint16_t> rows_;
};

}  // namespace velquara::par
