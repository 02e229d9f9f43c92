#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/par/Exact.h"
#include "tools/par/Rules.h"

namespace velquara::par {

// Returns are fractions of the total stake; every pay scales with the bet per line, so
// none of the figures depends on it.
struct Sheet {
  struct RunShare {
    double probability = 0;  // of a paid game paying this symbol for this run
    double rtp = 0;
  };
  struct TopAward {
    std::uint32_t credits = 0;  // at one credit a line
    double probability = 0;
  };

  int lines = 0;
  std::uint64_t combinations = 0;
  double rtpLines = 0, rtpScatter = 0, rtpBase = 0, rtpFree = 0, rtpTotal = 0;
  double hitFrequency = 0;
  double triggerProbability = 0;
  double freeGamesPerTrigger = 0;  // re-triggers included
  double freeShare = 0;            // of the whole return
  double sd = 0;                   // of one paid game's base-game pay, in total stakes
  double sdWithFreeGames = 0;      // the same with the free games it wins added to it
  double volatilityIndex = 0;      // 90% band: 1.645 x sdWithFreeGames
  std::array<std::array<RunShare, 6>, kGroupCount> symbols{};
  std::vector<TopAward> topAwards;  // the largest base-game pays, largest first
  // Combinations by the base game's whole pay at one credit a line, exact: [pay] of
  // `combinations`.
  std::vector<std::uint64_t> byPay;
};

// Expected free games from one trigger. The free game that re-triggers is not counted off,
// so each re-trigger is worth one game more than the award: G = F / (1 - (F + 1) p).
double FreeGamesPerTrigger(int award, double p);

// The chance of each number of re-triggers r = 0, 1, ... from one trigger, which plays
// award + (award + 1) r free games: a walk from `award` that steps up `award` (a re-trigger,
// with chance p) or down one, ended at 0. By the hitting-time theorem it ends after
// n = award + (award + 1) r games with chance award / n x C(n, r) p^r (1 - p)^(n - r).
// Listed until what is left is under `tail`, at most `most` entries.
std::vector<double> RetriggerOdds(int award, double p, double tail = 1e-9, std::size_t most = 1000);

Sheet MakeSheet(const Tally& tally, const Rules& rules, std::size_t topAwards = 10);

std::vector<Sheet> ComputeSheets(const Rules& rules = {},
                                 std::span<const int> lineCounts = kPlayableLines, int threads = 2);

}  // namespace velquara::par
