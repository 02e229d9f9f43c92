#include "platform/Random.h"

#include <array>
#include <stdexcept>

namespace velquara {

std::uint64_t AcceptedBelow(std::uint64_t n) {
  const std::uint64_t rest = (~std::uint64_t{0} % n + 1) % n;  // 2^64 mod n
  return 0 - rest;                                             // 2^64 - rest, mod 2^64
}

std::optional<std::uint64_t> ScaleUnbiased(std::uint64_t raw, std::uint64_t rawSpan,
                                           std::uint64_t n) {
  if (n == 0) throw std::invalid_argument("empty range");
  // Only raw values that fall into complete runs of n are taken.
  const std::uint64_t accepted = rawSpan == 0 ? AcceptedBelow(n) : rawSpan - rawSpan % n;
  if (accepted != 0 && raw >= accepted) return std::nullopt;
  return raw % n;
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
  if (n != lastRange_) {
    lastRange_ = n;
    lastLimit_ = AcceptedBelow(n);
  }
  for (;;) {
    const std::uint64_t raw = engine_();
    if (lastLimit_ == 0 || raw < lastLimit_) {
      return static_cast<int>(std::int64_t{lo} + static_cast<std::int64_t>(raw % n));
    }
  }
}

}  // namespace velquara
