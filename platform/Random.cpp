/*
 * Implements the game's generator: a 64-bit Mersenne Twister whose raw draws are mapped onto a
 * requested range by rejection, so every value is equally likely. RangeScaler computes the bound
 * below which raw values are accepted, and Uniform keeps the scaler of the last range and draws
 * again until a raw value is accepted.
 */
#include "platform/Random.h"

#include <array>
#include <stdexcept>

namespace velquara {

RangeScaler::RangeScaler(std::uint64_t rawSpan, std::uint64_t n) : n_(n) {
  if (n == 0) throw std::invalid_argument("empty range");
  // Only raw values that fall into complete runs of n are taken.
  if (rawSpan == 0) {
    // With n = 3, ~0 % 3 is 0, so rest is 1 and accepted_ is 2^64 - 1; the one raw value left over
    // is rejected.
    const std::uint64_t rest = (~std::uint64_t{0} % n + 1) % n;  // 2^64 mod n
    accepted_ = 0 - rest;                                        // 2^64 - rest, mod 2^64
  } else {
    accepted_ = rawSpan - rawSpan % n;
  }
}

std::optional<std::uint64_t> ScaleUnbiased(std::uint64_t raw, std::uint64_t rawSpan,
                                           std::uint64_t n) {
  return RangeScaler(rawSpan, n)(raw);
}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

RandomSource RandomSource::FromEntropy() {
  std::random_device device;
  std::array<std::uint32_t, 8> words{};
  for (auto& w : words) w = device();
  std::seed_seq seq(words.begin(), words.end());
  RandomSource source(0);
  source.engine_.seed(seq);
  return source;
}

int RandomSource::Uniform(int lo, int hi) {
  if (hi < lo) throw std::invalid_argument("empty range");
  const auto n = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
  if (n != scaler_.Range()) scaler_ = RangeScaler(0, n);
  for (;;) {
    if (const auto v = scaler_(engine_())) {
      return static_cast<int>(std::int64_t{lo} + static_cast<std::int64_t>(*v));
    }
  }
}

}  // namespace velquara
