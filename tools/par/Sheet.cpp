/*
 * Turns an exact tally of every reel combination at one line count into a par sheet of returns,
 * hit frequency, spread, symbol shares and top awards. MakeSheet divides the tally's counts by the
 * combinations and the stake, then adds the free games through FreeGamesPerTrigger and the
 * branching moments of PaidGameSd. ComputeSheets makes one sheet for each tally CountAll returns.
 */
#include "tools/par/Sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquara::par {

double FreeGamesPerTrigger(int award, double p) {
  const double left = 1.0 - (award + 1) * p;
  // With F = 10 and p = 0.01 the denominator is 1 - 11 x 0.01 = 0.89, so a trigger is worth about
  // 11.24 games; once (F + 1) p reaches 1 the expectation diverges.
  return left > 0 ? award / left : std::numeric_limits<double>::infinity();
}

std::vector<double> RetriggerOdds(int award, double p, double tail, std::size_t most) {
  std::vector<double> odds;
  if (award <= 0 || p < 0 || p >= 1) return odds;
  double left = 1;
  for (std::size_t r = 0; r < most && left >= tail; ++r) {
    const double k = award, rr = static_cast<double>(r);
    const double n = k + (k + 1) * rr;
    // Working in logs through lgamma keeps C(n, r) from overflowing a double once n runs into the
    // hundreds.
    const double logChoose = std::lgamma(n + 1) - std::lgamma(rr + 1) - std::lgamma(n - rr + 1);
    // Held at 0 for r = 0, so that p = 0 does not give 0 times minus infinity, a NaN.
    const double logP = r == 0 ? 0 : rr * std::log(p);
    const double chance = k / n * std::exp(logChoose + logP + (n - rr) * std::log1p(-p));
    odds.push_back(chance);
    left -= chance;
    // Re-triggers as often as one a game on average never end: what is left stays.
    if (chance == 0) break;
  }
  return odds;
}

namespace {

// One paid game as a branching process. A counted free game plays a game Y; if that game
// re-triggers (I), it stays uncounted and F more are added, so one unit of the counter is
// worth U = Y + I (U_0 + U_1 + ... + U_F). A paid game is X = Y0 + I0 (U_1 + ... + U_F).
struct Moments {
  double mean, square, meanWhenTriggered;  // E[Y], E[Y^2], E[Y I]
};

double PaidGameSd(const Moments& base, const Moments& free, double p, int award) {
  const double f = award, q = award + 1.0;
  const double left = 1.0 - q * p;
  if (left <= 0) return std::numeric_limits<double>::infinity();
  // Each counted unit adds F + 1 more with chance p, so E[U] = E[Y] + (F + 1) p E[U], solved here
  // for E[U].
  const double mu = free.mean / left;
  const double mu2 =
      (free.square + 2 * q * free.meanWhenTriggered * mu + q * (q - 1) * p * mu * mu) / left;
  const double mean = base.mean + f * p * mu;
  const double square =
      base.square + 2 * f * base.meanWhenTriggered * mu + p * (f * mu2 + f * (f - 1) * mu * mu);
  // Clamped at zero so that rounding cannot leave a tiny negative variance under the square root.
  return std::sqrt(std::max(0.0, square - mean * mean));
}

}  // namespace

Sheet MakeSheet(const Tally& tally, const Rules& rules, std::size_t topAwards) {
  Sheet s;
  s.lines = tally.lines;
  s.combinations = tally.combinations;
  const double all = static_cast<double>(tally.combinations);
  const double stake = tally.lines;
  // A paid game stakes one credit on each line, so pays are divided by the line count to come out
  // in total stakes.
  s.rtpLines = static_cast<double>(tally.linePays) / all / stake;
  s.rtpScatter = static_cast<double>(tally.scatterPays) / all / stake;
  s.rtpBase = s.rtpLines + s.rtpScatter;
  s.triggerProbability = static_cast<double>(tally.triggers) / all;
  s.freeGamesPerTrigger = FreeGamesPerTrigger(rules.freeGamesPerTrigger, s.triggerProbability);
  s.rtpFree = s.triggerProbability * s.freeGamesPerTrigger * rules.freeGameMultiplier * s.rtpBase;
  s.rtpTotal = s.rtpBase + s.rtpFree;
  s.freeShare = s.rtpFree / s.rtpTotal;

  double square = 0;
  for (std::size_t pay = 0; pay < tally.byPay.size(); ++pay) {
    const double x = static_cast<double>(pay) / stake;
    square += static_cast<double>(tally.byPay[pay]) * x * x;
  }
  square /= all;
  // byPay must hold at least the zero-pay entry.
  s.hitFrequency = 1.0 - static_cast<double>(tally.byPay[0]) / all;
  s.sd = std::sqrt(std::max(0.0, square - s.rtpBase * s.rtpBase));

  const double m = rules.freeGameMultiplier;
  const Moments base{s.rtpBase, square, static_cast<double>(tally.paysWhenTriggered) / all / stake};
  // A free game pays m times the base pay, so the first moments scale by m and the square by m
  // squared.
  const Moments free{m * base.mean, m * m * base.square, m * base.meanWhenTriggered};
  s.sdWithFreeGames = PaidGameSd(base, free, s.triggerProbability, rules.freeGamesPerTrigger);
  s.volatilityIndex = 1.645 * s.sdWithFreeGames;

  for (std::size_t g = 0; g < kGroupCount; ++g) {
    for (std::size_t k = 0; k < 6; ++k) {
      const double p = static_cast<double>(tally.byRun[g][k]) / all;
      s.symbols[g][k] = {p, p * rules.linePays[g][k] / stake};
    }
  }
  // The test runs before the decrement, so pays go from the largest index down to 1; zero pay and
  // empty counts are never listed.
  for (std::size_t pay = tally.byPay.size(); pay-- > 1 && s.topAwards.size() < topAwards;) {
    if (tally.byPay[pay] != 0)
      s.topAwards.push_back(
          {static_cast<std::uint32_t>(pay), static_cast<double>(tally.byPay[pay]) / all});
  }
  // Trailing zero counts are dropped, but one entry always stays.
  s.byPay = tally.byPay;
  while (s.byPay.size() > 1 && s.byPay.back() == 0) s.byPay.pop_back();
  return s;
}

std::vector<Sheet> ComputeSheets(const Rules& rules, std::span<const int> lineCounts, int threads) {
  std::vector<Sheet> sheets;
  for (const Tally& t : CountAll(rules, lineCounts, threads)) sheets.push_back(MakeSheet(t, rules));
  return sheets;
}

}  // namespace velquara::par
