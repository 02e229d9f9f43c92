#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

// Run length of group g along line L: one block of 220 bytes, group-major, line 1 first.
struct LineHitTable {
  std::array<std::uint8_t, kGroupCount * kLineCount> bytes{};

  std::uint8_t& operator()(int group, int line) {
    assert(group >= 0 && group < kGroupCount && line >= 1 && line <= kLineCount);
    return bytes[static_cast<std::size_t>(kLineCount * group + line - 1)];
  }
  std::uint8_t operator()(int group, int line) const {
    assert(group >= 0 && group < kGroupCount && line >= 1 && line <= kLineCount);
    return bytes[static_cast<std::size_t>(kLineCount * group + line - 1)];
  }
  void Clear();
  bool operator==(const LineHitTable&) const = default;
};

inline constexpr LineHitTable kNoLineHits{};

// Copied from an empty table rather than filled: GCC fills 220 bytes with `rep stos`, whose
// start-up costs more than the copy, and every free game clears the table.
inline void LineHitTable::Clear() {
  bytes = kNoLineHits.bytes;
}

}  // namespace velquara
