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

// Maps raw draws from a source of `rawSpan` equally likely values (0 means 2^64) onto
// 0 .. n-1 without bias: raw values past the largest multiple of n are rejected (nullopt)
// and the caller draws again.
class RangeScaler {
 public:
  RangeScaler(std::uint64_t rawSpan, std::uint64_t n);
  std::optional<std::uint64_t> operator()(std::uint64_t raw) const {
    if (accepted_ != 0 && raw >= accepted_) return std::nullopt;
    return raw % n_;
  }
  std::uint64_t Range() const { return n_; }

 private:
  std::uint64_t n_;
  std::uint64_t accepted_;  // raw values below this are taken; 0 when all are
};

// One raw draw through a scaler made for it.
std::optional<std::uint64_t> ScaleUnbiased(std::uint64_t raw, std::uint64_t rawSpan,
                                           std::uint64_t n);

// The game's one generator: seeded once, never reseeded during play.
class RandomSource final : public IRandom {
 public:
  explicit RandomSource(std::uint64_t seed);
  static RandomSource FromEntropy();

  int Uniform(int lo, int hi) override;

 private:
  std::mt19937_64 engine_;
  // The scaler of the last range asked for: the game asks for the same ranges again and
  // again, and making one costs two divisions.
  RangeScaler scaler_{0, 1};
};

}  // namespace velquara
