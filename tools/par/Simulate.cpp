#include "tools/par/Simulate.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "evaluation/ReelStrip.h"
#include "game/Form1.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/ControlTable.h"

namespace velquara::par {
namespace {

using PaylineRoutine = void (Form1::*)();

PaylineRoutine RoutineFor(int lines) {
  switch (lines) {
    case 1: return &Form1::OneLine;
    case 3: return &Form1::ThreeLines;
    case 5: return &Form1::FiveLines;
    case 10: return &Form1::TenLines;
    case 15: return &Form1::FifteenLines;
    case 20: return &Form1::TwentyLines;
    default: return nullptr;
  }
}

struct Sums {
  std::uint64_t games = 0, freeGames = 0, triggers = 0;
  double award = 0, awardSquared = 0;  // in total stakes
};

// One headless game whose reels are put straight onto drawn stops: no frames, no spin.
class Player {
 public:
  Player(int lines, std::uint64_t seed)
      : host_(~seed, kControls, kTimers),
        game_(host_.View()),
        stops_(seed),
        scan_(RoutineFor(lines)) {
    game_.StartUp();
    game_.SplashShown = kFalse;
    game_.LinesPlayed = static_cast<std::uint8_t>(lines);
    game_.BetPerLine = 1;
    game_.TotalBet = static_cast<std::int16_t>(lines);
  }

  // Counts into its own sums and hands them over at the end: the threads' sums sit side by
  // side, and writing them game by game would pass their cache line to and fro.
  void Play(std::uint64_t games, Sums& out) {
    Sums sums;
    for (std::uint64_t i = 0; i < games; ++i) {
      game_.Win = 0;
      ClearMarks();
      Spin();
      if (game_.FreeGames > 0) {
        ++sums.triggers;
        sums.freeGames += PlayFreeGames();
      }
      const double award = static_cast<double>(game_.Win) / game_.TotalBet;
      sums.award += award;
      sums.awardSquared += award * award;
    }
    sums.games = games;
    out = sums;
  }

 private:
  // As a game start does: the marks and the pyramid count are the scan's to fill.
  void ClearMarks() {
    game_.TutAnimOn.Fill(kFalse);
    game_.PyrAnimOn.Fill(kFalse);
    game_.PyramidSeen.Fill(kFalse);
    game_.PyramidCount = 0;
  }

  // One draw of all five stops, so a game costs one call to the generator.
  void Spin() {
    constexpr int kCombinations =
        kStripLength * kStripLength * kStripLength * kStripLength * kStripLength;
    int draw = stops_.Uniform(0, kCombinations - 1);
    for (int reel = 1; reel <= 5; ++reel) {
      game_.ReelPos(reel) = static_cast<std::int16_t>(kSymbolHeight * (draw % kStripLength + 1));
      draw /= kStripLength;
    }
    (game_.*scan_)();
  }

  // The feature loop without its frames: the same preparation, the same count-off, and a
  // re-triggering game (the trigger has asked for the reels again) is not counted off.
  std::uint64_t PlayFreeGames() {
    std::uint64_t played = 0;
    for (;;) {
      if (game_.FeatureReelsReady == 0) game_.ReelReset();
      if (game_.FreeGames < 1) break;
      Spin();
      ++played;
      if (game_.FeatureReelsReady == 0) continue;
      ClearMarks();
      game_.FreeGames = static_cast<std::int16_t>(game_.FreeGames - 1);
    }
    game_.StopFeatureMusic();
    game_.FeatureActive = kFalse;
    game_.RunningLoop = FrameLoop::Main;
    return played;
  }

  HeadlessPlatform host_;
  Form1 game_;
  RandomSource stops_;
  PaylineRoutine scan_;
};

constexpr double kZ99 = 2.5758293035489004;  // two-sided 99% normal quantile

}  // namespace

Simulation Simulate(int lines, std::uint64_t games, std::uint64_t seed, int threads) {
  if (RoutineFor(lines) == nullptr || threads < 1) return Simulation{lines};
  std::vector<Sums> sums(static_cast<std::size_t>(threads));
  {
    std::vector<std::jthread> workers;
    for (int k = 0; k < threads; ++k) {
      const std::uint64_t share =
          games / static_cast<std::uint64_t>(threads) +
          (static_cast<std::uint64_t>(k) < games % static_cast<std::uint64_t>(threads) ? 1 : 0);
      // A stream of its own for every line count and thread, so no two runs share draws.
      const std::uint64_t streamSeed = seed +
                                       0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(k) +
                                       (static_cast<std::uint64_t>(lines) << 40);
      workers.emplace_back([&sums, k, share, streamSeed, lines] {
        Player player(lines, streamSeed);
        player.Play(share, sums[static_cast<std::size_t>(k)]);
      });
    }
  }
  Sums all;
  for (const Sums& s : sums) {
    all.games += s.games;
    all.freeGames += s.freeGames;
    all.triggers += s.triggers;
    all.award += s.award;
    all.awardSquared += s.awardSquared;
  }
  Simulation sim{lines, all.games, all.freeGames, all.triggers};
  if (all.games == 0) return sim;
  const double n = static_cast<double>(all.games);
  sim.rtp = all.award / n;
  sim.sd =
      std::sqrt(std::max(0.0, all.awardSquared / n - sim.rtp * sim.rtp) * n / std::max(1.0, n - 1));
  const double half = kZ99 * sim.sd / std::sqrt(n);
  sim.low = sim.rtp - half;
  sim.high = sim.rtp + half;
  return sim;
}

}  // namespace velquara::par
