#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace velquara {

// Draws from a generator unless a forced value is queued for that range. Forced values
// are kept per range (1..24 for the stops, 1..4 for the cards), first in first out.
class ScriptedRandom final : public IRandom {
 public:
  explicit ScriptedRandom(IRandom& fallback) : fallback_(fallback) {}

  int Uniform(int lo, int hi) override;
  void Force(int lo, int hi, int value);
  std::size_t Pending(int lo, int hi) const;

  // Told of every draw once it is made, forced or not.
  using Observer = std::function<void(int lo, int hi, int value)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  struct Queue {
    int lo, hi;
    std::vector<int> values;
    std::size_t next = 0;
  };
  Queue* Find(int lo, int hi);
  const Queue* Find(int lo, int hi) const;

  int Draw(int lo, int hi);

  IRandom& fallback_;
  std::vector<Queue> queues_;
  Observer observer_;
};

}  // namespace velquara
