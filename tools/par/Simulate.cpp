#include "tools/par/Simulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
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

  void Add(std::uint64_t award) {
    won += award;
    wonSquared += Wide{award * award};
    wonCubed += Wide{award * award} * award;
  }
};

// The combinations in the order the games play them: a paid game, the free games it wins,
// the next paid game. They are drawn half a ring ahead, two to a raw draw, and each is
// asked for from the table as it is drawn, so that by the time its game is valued its
// entry has arrived rather than each game waiting out its own read.
class Combinations {
 public:
  Combinations(std::uint64_t seed, const ValueTable* table) : engine_(seed), table_(table) {
    Fill(0);
    Fill(kHalf);
  }

  // The combinations drawn and not yet played, in order, to the end of their half.
  std::span<const ValueTable::Stops> Ahead() const {
    return {ring_.data() + at_, kHalf - at_ % kHalf};
  }

  // The first `played` of Ahead() played: what they were is no longer to be read there.
  void Played(std::size_t played) {
    at_ += played;
    if (at_ % kHalf != 0) return;
    at_ %= ring_.size();
    Fill(at_ ^ kHalf);  // the half just played
  }

  ValueTable::Stops Next() {
    const ValueTable::Stops stops = ring_[at_];
    Played(1);
    return stops;
  }

  static constexpr std::size_t kHalf = 32;  // even

 private:
  void Fill(std::size_t from) {
    std::array<std::uint32_t, 4> digits{};
    for (std::size_t k = from; k < from + kHalf; k += 2) {
      while (!pairs_(engine_(), digits)) {
      }
      ring_[k] = {static_cast<std::uint16_t>(digits[0]), static_cast<std::uint16_t>(digits[1])};
      ring_[k + 1] = {static_cast<std::uint16_t>(digits[2]), static_cast<std::uint16_t>(digits[3])};
    }
    if (table_ == nullptr) return;
    for (std::size_t k = from; k < from + kHalf; ++k) table_->Prefetch(ring_[k]);
  }

  // The game's generator, seeded as the game seeds it. A raw 64-bit draw holds two games'
  // worth (24^10 < 2^46), so it is asked once for every two: a pair drawn evenly from
  // kCombinations^2 is two even, independent combinations, read off as their digits.
  Twister64 engine_;
  const ValueTable* table_;
  DigitScaler<4> pairs_{{ValueTable::kFirstThree, ValueTable::kLastTwo, ValueTable::kFirstThree,
                         ValueTable::kLastTwo}};
  std::array<ValueTable::Stops, 2 * kHalf> ring_{};
  std::size_t at_ = 0;
};

// One paid game and the free games it won.
struct Game {
  std::uint32_t award = 0;  // in credits at one credit a line, its free games included
  bool triggered = false;
  std::uint64_t freeGames = 0;  // played, re-triggers included
};

// Plays the games with the reels put straight onto drawn stops: no frames, no spin, no
// sound. With a table, every game is valued from it, the free games counted as the rules
// count them; without one, paid games through Evaluate and a game that wins free games
// through the rules' own steps and valuation, as in play.
class Player {
 public:
  Player(int lines, std::uint64_t seed, const ValueTable* table)
      : lines_(lines), table_(table), drawn_(seed, table) {
    s_.SplashShown = kFalse;
    s_.LinesPlayed = static_cast<std::uint8_t>(lines);
    s_.BetPerLine = 1;
    s_.TotalBet = static_cast<std::int16_t>(lines);
  }

  // Counts into its own sums and hands them over at the end: the threads' sums sit side by
  // side, and writing them game by game would pass their cache line to and fro.
  void Play(std::uint64_t games, Sums& out) {
    // A game without free games pays at most kMostPay, so the powers of half a ring of
    // their pays fit 64 bits.
    static_assert(Wide{ValueTable::kMostPay} * ValueTable::kMostPay * ValueTable::kMostPay *
                      Combinations::kHalf <=
                  ~std::uint64_t{0});
    Sums sums;
    sums.games = games;
    for (std::uint64_t left = games; left > 0;) {
      // The games drawn ahead are played from locals: one without free games, nearly every
      // one, is a read of the table and three sums, nothing kept in memory between games.
      const std::span<const ValueTable::Stops> ahead = drawn_.Ahead();
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(ahead.size(), left));
      std::uint64_t won = 0, squared = 0, cubed = 0;
      ValueTable::Value value{};
      std::size_t k = 0;
      for (; k < count; ++k) {
        value = Value(ahead[k]);
        if (value.pyramids >= kTriggerPyramids) [[unlikely]]
          break;
        const std::uint64_t award = value.pay;
        won += award;
        squared += award * award;
        cubed += award * award * award;
      }
      sums.won += won;
      sums.wonSquared += squared;
      sums.wonCubed += cubed;
      if (k == count) {
        drawn_.Played(count);
        left -= count;
        continue;
      }
      const ValueTable::Stops trigger = ahead[k];  // before its half is drawn again
      drawn_.Played(k + 1);
      left -= k + 1;
      const Game game = FreeGames(trigger, value.pay);
      ++sums.triggers;
      sums.freeGames += game.freeGames;
      sums.Add(game.award);
    }
    out = sums;
  }

  Game Next() {
    const ValueTable::Stops stops = drawn_.Next();
    const ValueTable::Value value = Value(stops);
    if (value.pyramids < kTriggerPyramids) [[likely]]
      return {value.pay, false, 0};
    return FreeGames(stops, value.pay);
  }

 private:
  // A game whose pyramids won free games, valued at `paid`, and the free games.
  Game FreeGames(ValueTable::Stops stops, std::uint32_t paid) {
    return table_ != nullptr ? FreeGamesFromTable(paid) : FreeGamesByTheRules(stops);
  }

  ValueTable::Value Value(ValueTable::Stops stops) {
    if (table_ != nullptr) return (*table_)[stops];
    Evaluate(StopsOf(stops.Combination()), lines_, s_.BetPerLine, s_.TotalBet, valued_);
    return {static_cast<std::uint32_t>(valued_.pay), valued_.pyramids};
  }

  // The free games as the rules play them (PyrAnimCheck, FreeGameStep, ValueGame, AddPay),
  // kept to their count and pay: each pays kFreeGameMultiplier times its table pay, as the
  // rules value it at that multiple of both stakes; a game with the pyramids for free games
  // adds kFreeGamesPerTrigger (the counter stops at the meter's top) and is not counted
  // off; and the win meter stops at its top. Valuation::EachGame plays them through those
  // steps, and the tests hold the two to the same sums.
  Game FreeGamesFromTable(std::uint32_t paidPay) {
    std::int64_t won = CapToMeter(paidPay);
    std::int64_t left = kFreeGamesPerTrigger;
    std::uint64_t played = 0;
    while (left >= 1) {
      const ValueTable::Value value = (*table_)[drawn_.Next()];
      won = CapToMeter(won + std::int64_t{kFreeGameMultiplier} * value.pay);
      ++played;
      left =
          value.pyramids >= kTriggerPyramids ? CapToMeter(left + kFreeGamesPerTrigger) : left - 1;
    }
    return {static_cast<std::uint32_t>(won), true, played};
  }

  // A game with the pyramids for free games: its full valuation goes into the state, and
  // the rules start the free games from it and play them through their own steps without
  // the frames: the same preparation, valuation, count-off and end as in play. A
  // re-triggering game (the trigger has asked for the reels again) is not counted off.
  Game FreeGamesByTheRules(ValueTable::Stops stops) {
    s_.Win = CapToMeter(valued_.pay);
    rules::ClearAnimationMarks(s_);
    PutReels(stops);
    rules::TakeEvaluation(s_, valued_);
    rules::PyrAnimCheck(s_, quiet_);
    std::uint64_t played = 0;
    for (;;) {
      if (s_.FeatureReelsReady == 0) rules::ReelReset(s_, quiet_);
      if (s_.FreeGames < 1) break;
      PutReels(drawn_.Next());
      rules::ValueGame(s_, lines_, quiet_);
      ++played;
      if (s_.FeatureReelsReady == 0) continue;
      rules::CountOffFreeGame(s_, quiet_);
    }
    rules::EndFreeGames(s_, quiet_);
    return {static_cast<std::uint32_t>(std::max(0, s_.Win)), true, played};
  }

  void PutReels(ValueTable::Stops drawn) {
    const ReelStops stops = StopsOf(drawn.Combination());
    for (int reel = 1; reel <= 5; ++reel)
      s_.ReelRand(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
  }

  int lines_;
  const ValueTable* table_;
  Combinations drawn_;
  GameState s_;
  SilentCues quiet_;
  Evaluation valued_;
};

}  // namespace

void PlayPaidGames(int lines, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take) {
  if (!IsPlayableLineCount(lines) || games == 0) return;
  PlayPaidGames(ValueTable(lines, 1), seed, games, take);
}

void PlayPaidGames(const ValueTable& table, std::uint64_t seed, std::uint64_t games,
                   const std::function<void(std::uint32_t)>& take) {
  Player player(table.Lines(), seed, &table);
  for (std::uint64_t i = 0; i < games; ++i) take(player.Next().award);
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
