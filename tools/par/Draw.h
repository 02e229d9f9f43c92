#pragma once

#include <cassert>
#include <cstdint>
#include <optional>

namespace velquara::par {

__extension__ typedef unsigned __int128 Wide;  // GCC and clang both have it; C++ has no name

// Maps raw draws of `Bits` equally likely bits onto 0 .. n-1 without bias and without the
// division per draw that RangeScaler's remainder costs (Lemire's multiply-and-shift): the
// top bits of raw x n pick the value, and the 2^Bits mod n raw values whose low bits fall
// under that bound are rejected (nullopt), which leaves every value exactly
// floor(2^Bits / n) raw values. The bound costs one division, once. Only the simulator
// draws this way: the game's own draws stay RangeScaler's, so replays keep their outcomes.
template <int Bits>
class MultiplyShiftScaler {
  static_assert(Bits >= 1 && Bits <= 64);

 public:
  // 1 <= n <= 2^Bits.
  explicit MultiplyShiftScaler(std::uint64_t n) : n_(n) {
    assert(n >= 1 && (Bits == 64 || n <= (std::uint64_t{1} << (Bits % 64))));
    if constexpr (Bits == 64) {
      rejectBelow_ = (~std::uint64_t{0} % n + 1) % n;  // 2^64 mod n
    } else {
      rejectBelow_ = (std::uint64_t{1} << Bits) % n;
    }
  }

  // `raw` below 2^Bits.
  std::optional<std::uint64_t> operator()(std::uint64_t raw) const {
    const Wide product = Wide{raw} * n_;
    if ((static_cast<std::uint64_t>(product) & kLowMask) < rejectBelow_) return std::nullopt;
    return static_cast<std::uint64_t>(product >> Bits);
  }

 private:
  static constexpr std::uint64_t kLowMask =
      Bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (Bits % 64)) - 1;
  std::uint64_t n_;
  std::uint64_t rejectBelow_;
};

}  // namespace velquara::par
