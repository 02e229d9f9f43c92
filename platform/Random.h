#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace velquara {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // A uniform integer in [lo, hi], every value equally likely.
  virtual int Uniform(int lo, int hi) = 0;
};

// Maps one raw draw from a source of `rawSpan` equally likely values (0 means 2^64) onto
// 0 .. n-1 without bias: raw values past the largest multiple of n are rejected (nullopt)
// and the caller draws again.
std::optional<std::uint64_t> ScaleUnbiased(std::uint64_t raw, std::uint64_t rawSpan,
                                           std::uint64_t n);

// The number of raw values below which a draw from a 2^64 span is accepted for range n
// (0 when all are).
std::uint64_t AcceptedBelow(std::uint64_t n);

// The game's one generator: seeded once, never reseeded during play.
class RandomSource final : public IRandom {
 public:
  explicit RandomSource(std::uint64_t seed);
  static RandomSource FromEntropy();

  int Uniform(int lo, int hi) override;

 private:
  std::mt19937_64 engine_;
  // The acceptance limit of the last range asked for: the same range comes again and again.
  std::uint64_t lastRange_ = 0;
  std::uint64_t lastLimit_ = 0;
};

}  // namespace velquara
