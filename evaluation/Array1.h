#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace velquara {

// A fixed array indexed from 1, as the reels (1..5) and lines (1..20) are numbered.
template <class T, std::size_t N>
struct Array1 {
  std::array<T, N> items{};

  constexpr T& operator()(std::size_t i) {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  constexpr const T& operator()(std::size_t i) const {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  constexpr void Fill(const T& value) { items.fill(value); }
  constexpr bool operator==(const Array1&) const = default;
};

}  // namespace velquara
