#include "tools/par/Simulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/ReelStrip.h"
#include "rules/GameState.h"
#include "rules/Rules.h"
#include "tools/par/Draw.h"
#include "tools/par/ValueTable.h"

namespace velquara::par {
namespace {

struct Sums {
  std::uint64_t games = 0, freeGames = 0, triggers = 0;
  // Of each paid game's award with its free games, in credits at one credit a line: whole
  // numbers, so the sums are exact and do not depend on how the games were shared out.
  std::uint64_t won = 0;
  Wide wonSquared = 0, wonCubed = 0;
};

// Combinations drawn ahead of their games, each asked for from the table as it is drawn:
// by the time its game is valued it has arrived, rather than each game waiting out its own
// read.
class DrawnAhead {
 public:
  static constexpr std::size_t kCapacity = 32;
  std::size_t Waiting() const { return count_; }
  void Put(std::uint32_t combination) { ring_[(head_ + count_++) % kCapacity] = combination; }
  std::uint32_t Take() {
    const std::uint32_t combination = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return combination;
  }

 private:
  std::array<std::uint32_t, kCapacity> ring_{};
  std::size_t head_ = 0, count_ = 0;
};

// One game's state played through the rules, with the reels put straight onto drawn stops:
// no frames, no spin, no sound. With a table, games are valued from it; without one, paid
// games through Evaluate and free games through the rules' own valuation, as in play.
class Player {
 public:
  Player(int lines, std::uint64_t seed, const ValueTable* table)
      : lines_(lines), table_(table), engine_(seed) {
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
      const std::uint64_t freeGames = Next(games - i);
      if (freeGames > 0) {
        ++sums.triggers;
        sums.freeGames += freeGames;
      }
      const auto won = static_cast<std::uint64_t>(s_.Win);
      sums.won += won;
      sums.wonSquared += Wide{won * won};
      sums.wonCubed += Wide{won * won} * won;
    }
    sums.games = games;
    out = sums;
  }

  // One paid game and the free games it wins, with `sure` paid games (this one among them)
  // still certain to be played; its award is left in Win. Returns the free games played.
  std::uint64_t Next(std::uint64_t sure) {
    // A paid game is valued straight from its stops; only a game that wins the free
    // games goes into the state, to be played on through the game's own steps.
    DrawAhead(paid_, sure);
    const std::uint32_t combination = paid_.Take();
    const ValueTable::Value value = Value(combination);
    s_.Win = CapToMeter(value.pay);
    if (value.pyramids >= kTriggerPyramids) {
      rules::ClearAnimationMarks(s_);
      TakeTrigger(combination);
    }
    return s_.FreeGames > 0 ? PlayFreeGames() : 0;
  }

  std::uint32_t Award() const { return static_cast<std::uint32_t>(std::max(0, s_.Win)); }

 private:
  // One draw of all five stops. A raw 64-bit draw holds two games' worth (24^10 < 2^46),
  // so the generator is asked once for every two games: a pair drawn evenly from
  // kCombinations^2 is two even, independent combinations, its quotient and remainder.
  std::uint32_t Draw() {
    if (second_) {
      const std::uint32_t combination = *second_;
      second_.reset();
      return combination;
    }
    for (;;) {
      if (const auto v = pairs_(engine_())) {
        second_ = static_cast<std::uint32_t>(*v % kCombinations);
        return static_cast<std::uint32_t>(*v / kCombinations);
      }
    }
  }

  // Draws for no more than the `sure` games certain to be played, so the draws and their
  // order are the same as if each game drew its own stops when it came.
  void DrawAhead(DrawnAhead& ahead, std::uint64_t sure) {
    const std::uint64_t wanted = std::min<std::uint64_t>(sure, DrawnAhead::kCapacity);
    while (ahead.Waiting() < wanted) {
      const std::uint32_t combination = Draw();
      if (table_ != nullptr) table_->Prefetch(combination);
      ahead.Put(combination);
    }
  }

  void PutReels(std::uint32_t combination) {
    const ReelStops stops = StopsOf(combination);
    for (int reel = 1; reel <= 5; ++reel)
      s_.ReelRand(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
  }

  ValueTable::Value Value(std::uint32_t combination) {
    if (table_ != nullptr) return (*table_)[combination];
    Evaluate(StopsOf(combination), lines_, s_.BetPerLine, s_.TotalBet, valued_);
    return {static_cast<std::uint32_t>(valued_.pay), valued_.pyramids};
  }

  // A game with the pyramids for free games: its full valuation goes into the state, and
  // the rules start (or add to) the free games from it.
  void TakeTrigger(std::uint32_t combination) {
    PutReels(combination);
    Evaluate(rules::DrawnStops(s_), lines_, s_.BetPerLine, s_.TotalBet, valued_);
    rules::TakeEvaluation(s_, valued_);
    rules::PyrAnimCheck(s_, quiet_);
  }

  // The rules value a free game at the free games' stakes, kFreeGameMultiplier times the
  // paid game's line and total stake, so it pays that multiple of the table's pay; the
  // test of Valuation::EachGame against the table holds this to the rules' ValueGame.
  void ValueFreeGame(std::uint32_t combination) {
    if (table_ == nullptr) {
      PutReels(combination);
      rules::ValueGame(s_, lines_, quiet_);
      return;
    }
    const ValueTable::Value value = (*table_)[combination];
    if (value.pay != 0) rules::AddPay(s_, std::int64_t{kFreeGameMultiplier} * value.pay);
    if (value.pyramids >= kTriggerPyramids) TakeTrigger(combination);
  }

  // The free games' step without its frames: the same preparation, valuation, count-off
  // and end as in play. A re-triggering game (the trigger has asked for the reels again)
  // is not counted off. The game draws the next stops at the count-off; here a free game
  // draws its own (or has it drawn ahead), so that no draw is spent on a game that is never
  // played: the games still to come are all played, whatever re-triggers.
  std::uint64_t PlayFreeGames() {
    std::uint64_t played = 0;
    for (;;) {
      if (s_.FeatureReelsReady == 0) rules::ReelReset(s_, quiet_);
      if (s_.FreeGames < 1) break;
      DrawAhead(free_, static_cast<std::uint64_t>(s_.FreeGames));
      ValueFreeGame(free_.Take());
      ++played;
      if (s_.FeatureReelsReady == 0) continue;
      rules::CountOffFreeGame(s_, quiet_);
    }
    rules::EndFreeGames(s_, quiet_);
    return played;
  }

  int lines_;
  const ValueTable* table_;
  GameState s_;
  // The game's generator, seeded as the game seeds it; its draws are mapped onto pairs of
  // combinations by a multiply, not a division by a variable.
  std::mt19937_64 engine_;
  MultiplyShiftScaler<64> pairs_{std::uint64_t{kCombinations} * kCombinations};
  std::optional<std::uint32_t> second_;  // the pair's other half, still to be played
  DrawnAhead paid_, free_;
  SilentCues quiet_;
  Evaluation valued_;
};

}  // namespace

void PlayPaidGames(int lines, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take) {
  if (!IsPlayableLineCount(lines) || games == 0) return;
  const ValueTable table(lines, 1);
  Player player(lines, seed, &table);
  for (std::uint64_t i = 0; i < games; ++i) {
    player.Next(games - i);
    take(player.Award());
  }
}

namespace {

constexpr double kZ99 = 2.5758293035489004;  // two-sided 99% normal quantile

}  // namespace

Simulation Simulate(int lines, std::uint64_t games, std::uint64_t seed, int threads,
                    Valuation valuation) {
  if (!IsPlayableLineCount(lines) || threads < 1) return Simulation{lines};
  std::optional<ValueTable> table;
  if (valuation == Valuation::Table && games > 0) table.emplace(lines, threads);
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
      workers.emplace_back([&sums, &table, k, share, streamSeed, lines] {
        Player player(lines, streamSeed, table ? &*table : nullptr);
        player.Play(share, sums[static_cast<std::size_t>(k)]);
      });
    }
  }
  Sums all;
  for (const Sums& s : sums) {
    all.games += s.games;
    all.freeGames += s.freeGames;
    all.triggers += s.triggers;
    all.won += s.won;
    all.wonSquared += s.wonSquared;
    all.wonCubed += s.wonCubed;
  }
  Simulation sim{lines, all.games, all.freeGames, all.triggers};
  if (all.games == 0) return sim;
  const double n = static_cast<double>(all.games);
  const double stake = lines;  // the moments in total stakes
  const double mean = static_cast<double>(all.won) / n / stake;
  const double squares = static_cast<double>(all.wonSquared) / n / (stake * stake);
  const double cubes = static_cast<double>(all.wonCubed) / n / (stake * stake * stake);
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
