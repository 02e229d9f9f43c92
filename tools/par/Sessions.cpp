/*
 * Simulates paid games over worker threads for two report figures: bankroll sessions and the
 * spread of one game's pay. Both build one ValueTable, give each thread a contiguous share through
 * Share and its own stream through StreamSeed, and let std::jthread join the workers when a scoped
 * block ends, before any result is read. Sessions write disjoint rows of one credit array, which
 * Summarize then reads game by game; the pay spread counts into per-thread bins that are summed
 * afterwards.
 */
#include "tools/par/Sessions.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "rules/Keys.h"
#include "tools/par/Simulate.h"
#include "tools/par/ValueTable.h"

namespace velquara::par {

namespace {

// A stream of draws for each thread, apart from every other seed's first streams.
std::uint64_t StreamSeed(std::uint64_t seed, int thread) {
  // The thread index is mixed into the seed so that each thread of one seed draws a different
  // stream, while the same seed and thread always give the same stream.
  return seed * 0xD1B54A32D192ED03ULL + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(thread);
}

// Thread k's share of `count` items: [first, last).
std::pair<std::uint64_t, std::uint64_t> Share(std::uint64_t count, int threads, int k) {
  const auto t = static_cast<std::uint64_t>(threads), i = static_cast<std::uint64_t>(k);
  // Multiplying before dividing gives contiguous shares that differ by at most one and together
  // cover every item; 10 items over 3 threads give [0,3), [3,6) and [6,10).
  return {count * i / t, count * (i + 1) / t};
}

}  // namespace

void FollowCredit(std::int64_t start, std::int64_t stake, std::span<const std::uint32_t> awards,
                  std::span<std::int64_t> credit) {
  std::int64_t now = start;
  credit[0] = now;
  for (std::size_t k = 0; k < awards.size(); ++k) {
    // A stake is taken only while the credit covers it. With a start of 5000, a stake of 20 and an
    // award of 0 the credit becomes 4980, while a credit of 15 stays 15 for every later game.
    if (now >= stake) now += std::int64_t{awards[k]} - stake;
    credit[k + 1] = now;
  }
}

std::int64_t Percentile(std::span<std::int64_t> values, double q) {
  if (values.empty()) return 0;
  // By nearest rank, q = 0.5 over 5 values gives rank 3 and index 2, the third smallest; the clamp
  // keeps a tiny q inside the array.
  const double rank = std::ceil(q * static_cast<double>(values.size()));
  const auto at =
      static_cast<std::size_t>(std::clamp(rank - 1, 0.0, static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

SessionSummary Summarize(const SessionPlan& plan, std::span<const std::int64_t> credits) {
  SessionSummary summary;
  summary.plan = plan;
  const auto width = static_cast<std::size_t>(plan.games) + 1;
  // Trailing credits too few for a full session are left out, and plan.sessions is replaced by the
  // number of sessions actually summarised.
  const std::size_t sessions = credits.size() / width;
  summary.plan.sessions = sessions;
  std::vector<std::int64_t> column(sessions);
  for (std::size_t k = 0; k < width; ++k) {
    std::uint64_t ahead = 0, out = 0;
    for (std::size_t s = 0; s < sessions; ++s) {
      const std::int64_t c = credits[s * width + k];
      column[s] = c;
      ahead += c > plan.startCredit ? 1 : 0;
      out += c < plan.lines ? 1 : 0;
    }
    summary.afterGame.push_back(
        {Percentile(column, 0.1), Percentile(column, 0.5), Percentile(column, 0.9)});
    // With no sessions the shares are divided by 1 and come out as 0, and every percentile of the
    // empty column is 0.
    const double n = sessions == 0 ? 1.0 : static_cast<double>(sessions);
    summary.ahead.push_back(static_cast<double>(ahead) / n);
    summary.out.push_back(static_cast<double>(out) / n);
  }
  return summary;
}

SessionSummary SimulateSessions(const SessionPlan& plan) {
  const auto width = static_cast<std::size_t>(plan.games) + 1;
  std::vector<std::int64_t> credits(static_cast<std::size_t>(plan.sessions) * width);
  const int threads = std::max(1, plan.threads);
  // An unplayable line count or zero games returns the summary of all-zero credits without playing
  // any games.
  if (!IsPlayableLineCount(plan.lines) || plan.games == 0) return Summarize(plan, credits);
  const ValueTable table(plan.lines, threads);
  {
    std::vector<std::jthread> workers;
    for (int k = 0; k < threads; ++k) {
      workers.emplace_back([&, k] {
        const auto [first, last] = Share(plan.sessions, threads, k);
        // Every session takes its full length of games from the stream, so a session that
        // ran out early leaves the next one's games where they would otherwise be.
        std::vector<std::uint32_t> awards;
        awards.reserve(static_cast<std::size_t>(plan.games));
        std::uint64_t session = first;
        // Each thread plays its sessions back to back as one run of games and writes a session's
        // row once that session's awards are full; the rows of different threads never overlap.
        PlayPaidGames(table, StreamSeed(plan.seed, k), (last - first) * (width - 1),
                      [&](std::uint32_t award) {
                        awards.push_back(award);
                        if (awards.size() < width - 1) return;
                        FollowCredit(plan.startCredit, plan.lines, awards,
                                     std::span(credits).subspan(session * width, width));
                        awards.clear();
                        ++session;
                      });
      });
    }
  }
  return Summarize(plan, credits);
}

std::size_t PayBin(std::uint64_t credits, std::uint64_t stake) {
  // Bin 0 is no pay, and each edge the pay reaches moves it one bin up; at a stake of 20, a pay of
  // 10 lands in bin 1, 30 in bin 2, and 20000 or more in the last bin.
  if (credits == 0) return 0;
  std::size_t bin = 1;
  for (const std::uint32_t edge : kPayBinEdges) {
    if (credits < edge * stake) break;
    ++bin;
  }
  return bin;
}

PaySpread SimulatePaySpread(int lines, std::uint64_t games, std::uint64_t seed, int threads) {
  threads = std::max(1, threads);
  std::vector<PaySpread> parts(static_cast<std::size_t>(threads));
  if (!IsPlayableLineCount(lines) || games == 0) return {lines, games, seed, {}};
  const ValueTable table(lines, threads);
  {
    std::vector<std::jthread> workers;
    for (int k = 0; k < threads; ++k) {
      workers.emplace_back([&, k] {
        const auto [first, last] = Share(games, threads, k);
        auto& bins = parts[static_cast<std::size_t>(k)].byBin;
        const auto stake = static_cast<std::uint64_t>(lines);
        // Apart from the sessions' streams, which start from the same seed.
        PlayPaidGames(table, ~StreamSeed(seed, k), last - first,
                      [&](std::uint32_t award) { ++bins[PayBin(award, stake)]; });
      });
    }
  }
  PaySpread spread{lines, games, seed, {}};
  // The per-thread bins are added only after the workers' block has ended and joined them.
  for (const PaySpread& p : parts) {
    for (std::size_t b = 0; b < kPayBins; ++b) spread.byBin[b] += p.byBin[b];
  }
  return spread;
}

}  // namespace velquara::par
