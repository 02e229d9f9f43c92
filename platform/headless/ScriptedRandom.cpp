/*
 * Serves each draw from a queue of forced values kept for its exact lo and hi, falling back to the
 * wrapped generator, and reports every result to the observer.
 */
#include "platform/headless/ScriptedRandom.h"

#include <stdexcept>

namespace velquara {

ScriptedRandom::Queue* ScriptedRandom::Find(int lo, int hi) {
  for (auto& q : queues_) {
    if (q.lo == lo && q.hi == hi) return &q;
  }
  return nullptr;
}

const ScriptedRandom::Queue* ScriptedRandom::Find(int lo, int hi) const {
  for (const auto& q : queues_) {
    if (q.lo == lo && q.hi == hi) return &q;
  }
  return nullptr;
}

int ScriptedRandom::Uniform(int lo, int hi) {
  const int v = Draw(lo, hi);
  if (observer_) observer_(lo, hi, v);
  return v;
}

int ScriptedRandom::Draw(int lo, int hi) {
  // Bounds must match exactly: a value forced for 1..24 is not used by a draw of 0..24.
  if (Queue* q = Find(lo, hi); q != nullptr && q->next < q->values.size()) {
    const int v = q->values[q->next++];
    // A drained queue stays in the list, emptied, so a later Force for that range finds it again.
    if (q->next == q->values.size()) {  // drained: reuse the storage
      q->values.clear();
      q->next = 0;
    }
    return v;
  }
  return fallback_.Uniform(lo, hi);
}

void ScriptedRandom::Force(int lo, int hi, int value) {
  // Checked before any queue is made, so a rejected value leaves nothing behind.
  if (value < lo || value > hi) throw std::out_of_range("forced value outside its range");
  Queue* q = Find(lo, hi);
  if (q == nullptr) {
    queues_.push_back(Queue{lo, hi, {}, 0});
    q = &queues_.back();
  }
  q->values.push_back(value);
}

std::size_t ScriptedRandom::Pending(int lo, int hi) const {
  const Queue* q = Find(lo, hi);
  return q == nullptr ? 0 : q->values.size() - q->next;
}

}  // namespace velquara
