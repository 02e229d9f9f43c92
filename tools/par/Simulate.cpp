#include "tools/par/Simulate.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/ReelStrip.h"
#include "platform/Random.h"
#include "rules/GameState.h"
#include "rules/Rules.h"

namespace velquara::par {
namespace {

struct Sums {
  std::uint64_t games = 0, freeGames = 0, triggers = 0;
  double award = 0, awardSquared = 0, awardCubed = 0;  // in total stakes
};

// One game's state played through the rules, with the reels put straight onto drawn stops:
// no frames, no spin, no sound.
class Player {
 public:
  Player(int lines, std::uint64_t seed) : lines_(lines), stops_(seed) {
    s_.SplashShown = kFalse;
    s_.LinesPlayed = static_cast<std::uint8_t>(lines);
    s_.BetPerLine = 1;
    s_.TotalBet = static_cast<std::int16_t>(lines);
  }

  // Counts into its own sums and hands them over at the end: the threads' sums sit side by
  // side, and writing them game by game would pass their cache line to and fro.
  void Play(std::uint64_t games, Sums& out) {
    Sums sums;
    for (std::uint64_t i = 0; i < games; ++i) {
      const std::uint64_t freeGames = Next();
      if (freeGames > 0) {
        ++sums.triggers;
        sums.freeGames += freeGames;
      }
      const double award = static_cast<double>(s_.Win) / s_.TotalBet;
      sums.award += award;
      sums.awardSquared += award * award;
      sums.awardCubed += award * award * award;
    }
    sums.games = games;
    out = sums;
  }

  // One paid game and the free games it wins; its award is left in Win. Returns the free
  // games played.
  std::uint64_t Next() {
    // A paid game is valued straight from its stops; only a game that wins the free
    // games goes into the state, to be played on through the game's own steps.
    DrawGame();
    Evaluate(rules::DrawnStops(s_), lines_, s_.BetPerLine, s_.TotalBet, valued_);
    s_.Win = CapToMeter(valued_.pay);
    if (valued_.pyramids >= kTriggerPyramids) {
      rules::ClearAnimationMarks(s_);
      rules::TakeEvaluation(s_, valued_);
      rules::PyrAnimCheck(s_, quiet_);
    }
    return s_.FreeGames > 0 ? PlayFreeGames() : 0;
  }

  std::uint32_t Award() const { return static_cast<std::uint32_t>(std::max(0, s_.Win)); }

 private:
  // One draw of all five stops, so a game costs one call to the generator.
  void DrawGame() {
    constexpr int kCombinations =
        kStripLength * kStripLength * kStripLength * kStripLength * kStripLength;
    int draw = stops_.Uniform(0, kCombinations - 1);
    for (int reel = 1; reel <= 5; ++reel) {
      s_.ReelRand(reel) = static_cast<std::int16_t>(draw % kStripLength + 1);
      draw /= kStripLength;
    }
  }

  // The free games' step without its frames: the same preparation, valuation, count-off
  // and end as in play. A re-triggering game (the trigger has asked for the reels again)
  // is not counted off. The game draws the next stops at the count-off; here a free game
  // draws its own, so that no draw is spent on a game that is never played.
  std::uint64_t PlayFreeGames() {
    std::uint64_t played = 0;
    for (;;) {
      if (s_.FeatureReelsReady == 0) rules::ReelReset(s_, quiet_);
      if (s_.FreeGames < 1) break;
      DrawGame();
      rules::ValueGame(s_, lines_, quiet_);
      ++played;
      if (s_.FeatureReelsReady == 0) continue;
      rules::CountOffFreeGame(s_, quiet_);
    }
    rules::EndFreeGames(s_, quiet_);
    return played;
  }

  int lines_;
  GameState s_;
  RandomSource stops_;
  SilentCues quiet_;
  Evaluation valued_;
};

}  // namespace

void PlayPaidGames(int lines, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take) {
  Player player(lines, seed);
  for (std::uint64_t i = 0; i < games; ++i) {
    player.Next();
    take(player.Award());
  }
}

namespace {

constexpr double kZ99 = 2.5758293035489004;  // two-sided 99% normal quantile

}  // namespace

Simulation Simulate(int lines, std::uint64_t games, std::uint64_t seed, int threads) {
  if (!IsPlayableLineCount(lines) || threads < 1) return Simulation{lines};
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
    all.awardCubed += s.awardCubed;
  }
  Simulation sim{lines, all.games, all.freeGames, all.triggers};
  if (all.games == 0) return sim;
  const double n = static_cast<double>(all.games);
  const double mean = all.award / n;
  const double squares = all.awardSquared / n, cubes = all.awardCubed / n;
  const double m2 = std::max(0.0, squares - mean * mean);
  const double m3 = cubes - 3 * mean * squares + 2 * mean * mean * mean;
  sim.rtp = mean;
  sim.sd = std::sqrt(m2 * n / std::max(1.0, n - 1));
  sim.skewness = m2 > 0 ? m3 / std::pow(m2, 1.5) : 0;
  const bool enough = all.games >= Simulation::kMinGamesForInterval && m2 > 0 &&
                      n > 25 * sim.skewness * sim.skewness;
  if (!enough) return sim;
  const double half = kZ99 * sim.sd / std::sqrt(n);
  sim.low = sim.rtp - half;
  sim.high = sim.rtp + half;
  return sim;
}

}  // namespace velquara::par
