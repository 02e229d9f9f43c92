#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace velquara::par {

// A player's sessions as the report shows them: a bankroll, a stake a game, and every win
// collected (no gamble). A session that cannot cover the next stake stops where it is.
struct SessionPlan {
  int lines = 20;  // at one credit a line, so the stake is `lines` credits
  std::int64_t startCredit = 5000;
  int games = 1000;  // the longest session; shorter ones are its first games
  std::uint64_t sessions = 20000;
  std::uint64_t seed = 1;
  int threads = 2;
};

// The 10th, 50th and 90th percentiles of the credit, by nearest rank.
struct Band {
  std::int64_t low = 0, median = 0, high = 0;
};

struct SessionSummary {
  SessionPlan plan;
  std::vector<Band> afterGame;  // [k]: after k games, [0] being the start
  // The share of sessions with more credit than they started with after k games.
  double AheadAfter(int games) const { return ahead[static_cast<std::size_t>(games)]; }
  // The share of sessions that could not cover the stake after k games.
  double OutAfter(int games) const { return out[static_cast<std::size_t>(games)]; }

  std::vector<double> ahead, out;
};

// One session's credit before its first game and after each game, from its awards in turn
// (`credit` holds one more than `awards`). Past the point where the stake cannot be covered
// no award is taken: the credit stays.
void FollowCredit(std::int64_t start, std::int64_t stake, std::span<const std::uint32_t> awards,
                  std::span<std::int64_t> credit);

// The percentile at `q` (0 < q <= 1) of `values` by nearest rank: the smallest value with at
// least q of them at or under it. Reorders `values`; none gives 0.
std::int64_t Percentile(std::span<std::int64_t> values, double q);

// The band and shares after each game from sessions laid out one after another, each
// `plan.games + 1` credits long.
SessionSummary Summarize(const SessionPlan& plan, std::span<const std::int64_t> credits);

// Plays `plan.sessions` sessions through the simulator's own games, shared out over the
// threads (each its own stream from the seed, so the same seed and threads give the same
// sessions).
SessionSummary SimulateSessions(const SessionPlan& plan);

// One paid game's pay against its stake, in the bins the report draws: nothing, under 1x,
// then from each of kPayBinEdges up to the next, and the last from 1000x up.
inline constexpr std::array<std::uint32_t, 10> kPayBinEdges{1,  2,   5,   10,  20,
                                                            50, 100, 200, 500, 1000};
inline constexpr std::size_t kPayBins = kPayBinEdges.size() + 2;
std::size_t PayBin(std::uint64_t credits, std::uint64_t stake);

// Paid games counted by bin, their free games included, simulated.
struct PaySpread {
  int lines = 0;
  std::uint64_t games = 0, seed = 0;
  std::array<std::uint64_t, kPayBins> byBin{};
};
PaySpread SimulatePaySpread(int lines, std::uint64_t games, std::uint64_t seed, int threads);

}  // namespace velquara::par
