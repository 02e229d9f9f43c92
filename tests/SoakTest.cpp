#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <string_view>

#include "Harness.h"
#include "WorkedPays.h"

// ---- Every heap allocation of the process is counted

namespace {

std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t size) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(alignment);
  const std::size_t rounded = size == 0 ? a : (size + a - 1) / a * a;
  return std::aligned_alloc(a, rounded);
}

void* OrThrow(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) {
  return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
  return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace velquara {
namespace {

constexpr std::uint64_t kSoakSeed = 4242;
// The build sets the length: a hundred thousand games in the normal build, fewer under the
// sanitizers, which make each game many times slower and find what they find in the first
// thousands. Either way the games after the warm-up must leave the stack and heap as they were.
#ifndef VELQUARA_SOAK_GAMES
#define VELQUARA_SOAK_GAMES 100'000
#endif
constexpr int kGames = VELQUARA_SOAK_GAMES;
constexpr int kWarmUpGames = 1'000;
constexpr std::uint64_t kSettleMax = 100'000;
static_assert(kGames >= 2 * kWarmUpGames, "the soak must play well past its warm-up");

// Three pyramids in view: the free games start, and the same again on the first free game
// starts them once more from inside the feature.
constexpr ReelStops kThreePyramids = test::kThreePyramidsOnOneLine.stops;

struct SoakFigures {
  std::uint64_t paidGames = 0;
  std::uint64_t refusedPlays = 0;
  std::uint64_t unsettled = 0;
  std::uint64_t featureStarts = 0;
  std::uint64_t gambles = 0;
  std::uint64_t cues = 0;
  std::uintptr_t deepest = std::numeric_limits<std::uintptr_t>::max();
};

// Plays paid games the way a player would, on one harness that keeps nothing of its own, so
// that every allocation and every stack frame seen belongs to the game and its headless
// platform.
class Soak {
 public:
  Soak() : h_({.seed = kSoakSeed, .record = false}), game_(h_.game) {
    h_.session.OnCue([this](std::string_view name) {
      // A frame loop started inside a handler would leave each game deeper than the last.
      const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
      if (here < figures_.deepest) figures_.deepest = here;
      ++figures_.cues;
      if (name == "PlaySoundFeature") ++figures_.featureStarts;
    });
  }

  Form1& Game() { return game_; }
  test::Harness& Rig() { return h_; }
  const SoakFigures& Figures() const { return figures_; }

  void Settle() {
    if (!h_.session.Settle(kSettleMax)) ++figures_.unsettled;
  }

  void ChooseFastestReels() {
    h_.Press(ControlId::cmdMenu);
    h_.Press(ControlId::cmdReelSpeed);
    h_.Press(ControlId::cmdRS1);
    h_.Press(ControlId::cmdCloseMenu);
  }

  // One paid game, chosen by its number so that the first thousand already hold every kind of
  // press the later ones make: each bet, each play key, credit-in, gambles won and lost.
  void PlayGame(std::uint64_t n) {
    if (n % 10 == 0) h_.Press(kBetKeys[(n / 10) % kBetKeys.size()].key);
    const PlayKey& key = kPlayKeys[n % kPlayKeys.size()];
    const std::int64_t stake = std::int64_t{game_.State().BetPerLine} * key.lines;
    while (std::int64_t{game_.State().Credits} + game_.State().Win < stake) {
      h_.Press(ControlId::Command1);
    }

    h_.Press(key.key);
    if (game_.State().RunningLoop == FrameLoop::Spin) {
      ++figures_.paidGames;
    } else {
      ++figures_.refusedPlays;
    }
    Settle();

    if (game_.State().Win > 0 && n % 7 == 0) Gamble(n);
  }

  // Up to three guesses, then the win is taken; a wrong guess closes the gamble by itself.
  void Gamble(std::uint64_t n) {
    h_.Press(ControlId::cmdDouble);
    if (!game_.State().GambleShown) return;
    ++figures_.gambles;
    for (std::uint64_t round = 0; round < 3 && game_.State().GambleShown; ++round) {
      h_.Press(kGuessKeys[(n + round) % kGuessKeys.size()].key);
      Settle();
    }
    if (game_.State().GambleShown) h_.Press(ControlId::cmdTakeWin);
    Settle();
  }

 private:
  test::Harness h_;
  Form1& game_;
  SoakFigures figures_;
};

// The original ran a new frame loop inside every play key and every feature, so each game left
// one more loop waiting on the stack. Here every game must return to the same single loop: the
// deepest stack reached in the first thousand games is never passed later, and once the first
// games have sized every buffer, no game asks the heap for anything.
TEST(Soak, ManyGamesKeepStackAndHeapFlat) {
  const std::uint64_t allocationsBefore = gAllocations.load();
  Soak soak;
  ASSERT_GT(gAllocations.load(), allocationsBefore) << "the allocation counter is not in use";
  soak.ChooseFastestReels();
  ASSERT_EQ(soak.Game().State().ReelSpeed, 70);
  ASSERT_EQ(soak.Game().State().MenuShown, kFalse);

  // The deepest paths come first: the free games, started again from inside themselves.
  soak.Rig().session.ForceStops(kThreePyramids);
  soak.Rig().session.ForceStops(kThreePyramids);

  std::uint64_t n = 0;
  for (; soak.Figures().paidGames < kWarmUpGames; ++n) soak.PlayGame(n);
  const std::uintptr_t deepestWarm = soak.Figures().deepest;
  const std::uint64_t allocationsWarm = gAllocations.load();
  const std::uint64_t framesWarm = soak.Rig().Frame();

  for (; soak.Figures().paidGames < kGames; ++n) soak.PlayGame(n);
  const std::uint64_t allocationsLater = gAllocations.load() - allocationsWarm;

  const SoakFigures& f = soak.Figures();
  std::printf(
      "%llu paid games (%llu refused) in %llu frames, %llu feature starts, %llu gambles, "
      "%llu cues; deepest cue frame %#llx after %d games, %#llx after all\n",
      static_cast<unsigned long long>(f.paidGames), static_cast<unsigned long long>(f.refusedPlays),
      static_cast<unsigned long long>(soak.Rig().Frame()),
      static_cast<unsigned long long>(f.featureStarts), static_cast<unsigned long long>(f.gambles),
      static_cast<unsigned long long>(f.cues), static_cast<unsigned long long>(deepestWarm),
      kWarmUpGames, static_cast<unsigned long long>(f.deepest));

  EXPECT_EQ(f.unsettled, 0u) << "games that did not come to rest";
  EXPECT_EQ(f.refusedPlays, 0u);
  EXPECT_GT(soak.Rig().Frame(), framesWarm);
  EXPECT_GT(f.featureStarts, 2u);
  EXPECT_GT(f.gambles, 0u);
  ASSERT_NE(deepestWarm, std::numeric_limits<std::uintptr_t>::max()) << "no cue was heard";
  EXPECT_EQ(f.deepest, deepestWarm)
      << "the stack grew by " << deepestWarm - f.deepest << " bytes after game " << kWarmUpGames;
  EXPECT_EQ(allocationsLater, 0u) << "heap allocations after game " << kWarmUpGames;
}

}  // namespace
}  // namespace velquara
