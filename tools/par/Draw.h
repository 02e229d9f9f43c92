#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velquara::par {

__extension__ typedef unsigned __int128 Wide;  // GCC and clang both have it; C++ has no name

// 2^Bits mod n (1 <= n <= 2^Bits): how many raw values of `Bits` bits a map onto 0 .. n-1
// must turn away to give every value as many raw values as every other.
template <int Bits>
constexpr std::uint64_t TurnedAway(std::uint64_t n) {
  static_assert(Bits >= 1 && Bits <= 64);
  if constexpr (Bits == 64) {
    return (~std::uint64_t{0} % n + 1) % n;
  } else {
    return (std::uint64_t{1} << Bits) % n;
  }
}

// Maps raw draws of `Bits` equally likely bits onto 0 .. n-1 without bias and without the
// division per draw that RangeScaler's remainder costs (Lemire's multiply-and-shift): the
// top bits of raw x n pick the value, and the 2^Bits mod n raw values whose low bits fall
// under that bound are rejected (nullopt), which leaves every value exactly
// floor(2^Bits / n) raw values. The bound costs one division, once. Only the simulator
// draws this way (by DigitScaler, the same draw read as digits): the game's own draws stay
// RangeScaler's, so replays keep their outcomes.
template <int Bits>
class MultiplyShiftScaler {
  static_assert(Bits >= 1 && Bits <= 64);

 public:
  // 1 <= n <= 2^Bits.
  explicit MultiplyShiftScaler(std::uint64_t n) : n_(n), rejectBelow_(TurnedAway<Bits>(n)) {
    assert(n >= 1 && (Bits == 64 || n <= (std::uint64_t{1} << (Bits % 64))));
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

// The game's generator, std::mt19937_64, draw for draw, seeded the same way. GCC 12 builds
// the library's refill of its state with a branch on each word's low bit, a branch that
// guesses wrong half the time; here the matrix term is chosen by a mask, and a draw costs
// a third as much. The simulator asks for one every two games, and the library's refill
// had become the largest single cost of a game.
class Twister64 {
 public:
  using result_type = std::uint64_t;

  explicit Twister64(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t k = 1; k < kWords; ++k) {
      const std::uint64_t last = state_[k - 1];
      state_[k] = kSeedMultiplier * (last ^ (last >> 62)) + k;
    }
  }

  std::uint64_t operator()() {
    if (next_ == kWords) Refill();
    std::uint64_t z = state_[next_++];
    z ^= (z >> 29) & 0x5555'5555'5555'5555ULL;
    z ^= (z << 17) & 0x71D6'7FFF'EDA6'0000ULL;
    z ^= (z << 37) & 0xFFF7'EEE0'0000'0000ULL;
    return z ^ (z >> 43);
  }

 private:
  static constexpr std::size_t kWords = 312, kShift = 156;
  static constexpr std::uint64_t kSeedMultiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t kMatrix = 0xB502'6F5A'A966'19E9ULL;
  static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31, kLower = ~kUpper;

  void Step(std::size_t k, std::size_t after, std::size_t ahead) {
    const std::uint64_t y = (state_[k] & kUpper) | (state_[after] & kLower);
    state_[k] = state_[ahead] ^ (y >> 1) ^ (kMatrix & (0 - (y & 1)));
  }

  // Three loops, as the library's, so that no index wraps inside one.
  void Refill() {
    std::size_t k = 0;
    for (; k < kWords - kShift; ++k) Step(k, k + 1, k + kShift);
    for (; k < kWords - 1; ++k) Step(k, k + 1, k + kShift - kWords);
    Step(kWords - 1, 0, kShift - 1);
    next_ = 0;
  }

  std::array<std::uint64_t, kWords> state_{};
  std::size_t next_ = kWords;
};

// The number MultiplyShiftScaler<64> draws from 0 .. n-1, n the product of `radices`, read
// as its digits in those radices, the first the most significant, and without a division
// for any of them: the draw's raw x n / 2^64 is worked out one radix at a time, each
// digit the whole part of the fraction left so far times its radix. What is left at the
// end is the low 64 bits of raw x n, so the same raw values are turned away.
template <std::size_t Digits>
class DigitScaler {
 public:
  // Every radix at least 1, their product at most 2^64 - 1.
  explicit DigitScaler(const std::array<std::uint32_t, Digits>& radices)
      : radices_(radices), rejectBelow_(RejectBelow(radices)) {}

  // False for a raw value turned away, and then `digits` is not the draw.
  bool operator()(std::uint64_t raw, std::array<std::uint32_t, Digits>& digits) const {
    std::uint64_t fraction = raw;
    for (std::size_t k = 0; k < Digits; ++k) {
      const Wide product = Wide{fraction} * radices_[k];
      digits[k] = static_cast<std::uint32_t>(product >> 64);
      fraction = static_cast<std::uint64_t>(product);
    }
    return fraction >= rejectBelow_;
  }

 private:
  static std::uint64_t RejectBelow(const std::array<std::uint32_t, Digits>& radices) {
    std::uint64_t n = 1;
    for (const std::uint32_t radix : radices) {
      assert(radix >= 1 && n <= ~std::uint64_t{0} / radix);
      n *= radix;
    }
    return TurnedAway<64>(n);
  }

  std::array<std::uint32_t, Digits> radices_;
  std::uint64_t rejectBelow_;
};

}  // namespace velquara::par
