#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/Evaluate.h"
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
 public:
  struct Value {
    std::uint32_t pay;  // the lines' and the pyramids', at one credit a line
    int pyramids;
  };

  // Reels 4 and 5 are the last two digits of a combination.
  static constexpr std::uint32_t kLastTwo = kStripLength * kStripLength;

  // `lines` is a count the paylines have (1 .. 20); the combinations held one by one are
  // shared out over `threads`.
  ValueTable(int lines, int threads);

  Value operator[](std::uint32_t combination) const {
    const std::uint16_t first = firstThree_[combination / kLastTwo];
    const std::uint32_t lastTwo = combination % kLastTwo;
    const std::uint16_t entry = first >= kHeldOneByOne
                                    ? oneByOne_[(first - kHeldOneByOne) * kLastTwo + lastTwo]
                                    : static_cast<std::uint16_t>(first + lastTwoPyramids_[lastTwo]);
    const int pyramids = entry >> kPayBits;
    return {(entry & kPayMask) + scatterPay_[static_cast<std::size_t>(pyramids)], pyramids};
  }

  // Asks for a combination's entry ahead of its read, where it is held one by one: under
  // load the caches keep the table of reels 1 to 3, but not always the rest.
  void Prefetch(std::uint32_t combination) const {
    const std::uint16_t first = firstThree_[combination / kLastTwo];
    if (first >= kHeldOneByOne)
      PrefetchLine(&oneByOne_[(first - kHeldOneByOne) * kLastTwo + combination % kLastTwo]);
  }

 private:
  // An entry: the lines' pay in the low bits, the pyramids above.
  static constexpr int kPayBits = 13;
  static constexpr std::uint16_t kPayMask = (1u << kPayBits) - 1;
  // An entry of firstThree_ this or above gives, less this, which run of kLastTwo entries of
  // oneByOne_ holds its combinations. Two bytes keep that table in the first cache.
  static constexpr std::uint16_t kHeldOneByOne = 0xC000;

  // GCC 12 drops a __builtin_prefetch whose address comes from memory under a condition, so
  // on x86 the instruction is written out.
  static void PrefetchLine(const std::uint16_t* at) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
  }

  std::array<std::uint32_t, 8> scatterPay_{};  // by pyramids: at most five are ever in view
  // By reels 1 to 3: the entry without the pyramids of reels 4 and 5, or where the
  // combinations they do not settle are held.
  std::vector<std::uint16_t> firstThree_;
  std::array<std::uint16_t, kLastTwo> lastTwoPyramids_{};  // in place in an entry
  std::vector<std::uint16_t> oneByOne_;
};

}  // namespace velquara::par
