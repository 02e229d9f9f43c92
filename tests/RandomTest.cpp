#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/ReelStrip.h"
#include "platform/Random.h"

namespace velquara {
namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

// ---- Scaling a raw draw onto a range

struct SpanCase {
  std::uint64_t rawSpan;
  std::uint32_t n;
  std::uint64_t rejected;  // how many of the top raw values must be drawn again
};

// Small spans stand in for the generator's 2^64 values: feeding every raw value once must give
// every result the same number of times, or some stops would come up more often than others.
TEST(ScaleUnbiased, WholeRawRangeGivesEveryValueEquallyOften) {
  const std::array<SpanCase, 7> cases{{
      {256, 24, 16},    // the reel stops
      {256, 4, 0},      // the cards
      {240, 24, 0},     // an exact multiple: nothing to throw away
      {65536, 24, 16},  // 65536 = 2730 x 24 + 16
      {256, 3, 1},
      {256, 255, 1},
      {256, 1, 0},
  }};
  for (const SpanCase& c : cases) {
    SCOPED_TRACE("rawSpan " + std::to_string(c.rawSpan) + ", n " + std::to_string(c.n));
    const std::uint64_t accepted = c.rawSpan - c.rejected;
    std::vector<std::uint64_t> counts(c.n, 0);
    std::uint64_t firstWrongRejection = kMax64;
    std::uint64_t outOfRange = 0;
    for (std::uint64_t raw = 0; raw < c.rawSpan; ++raw) {
      const std::optional<std::uint64_t> v = ScaleUnbiased(raw, c.rawSpan, c.n);
      if (v.has_value() != (raw < accepted) && firstWrongRejection == kMax64) {
        firstWrongRejection = raw;
      }
      if (!v) continue;
      if (*v >= c.n) {
        ++outOfRange;
        continue;
      }
      ++counts[*v];
    }
    EXPECT_EQ(firstWrongRejection, kMax64)
        << "raw " << firstWrongRejection << " is wrongly accepted or rejected";
    EXPECT_EQ(outOfRange, 0u);
    const std::vector<std::uint64_t> even(c.n, accepted / c.n);
    EXPECT_EQ(counts, even);
  }
}

struct FullWidthCase {
  std::uint32_t n;
  std::uint64_t largestAccepted;  // every raw value above it is drawn again
  std::uint32_t valueThere;
};

// The real generator gives 64 bits, a span (2^64) that has no uint64 of its own and is passed
// as 0. Only the boundary can be checked there, so it is checked exactly.
TEST(ScaleUnbiased, FullWidthSpanRejectsExactlyTheTopRemainder) {
  const std::array<FullWidthCase, 6> cases{{
      {24, 0xFFFF'FFFF'FFFF'FFEF, 23},  // 2^64 mod 24 = 16
      {4, kMax64, 3},                   // 4 divides 2^64: nothing is thrown away
      {1, kMax64, 0},
      {3, 0xFFFF'FFFF'FFFF'FFFE, 2},  // 2^64 mod 3 = 1
      {0xFFFF'FFFF, 0xFFFF'FFFF'FFFF'FFFE, 0xFFFF'FFFE},
      {0x8000'0000, kMax64, 0x7FFF'FFFF},
  }};
  for (const FullWidthCase& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n));
    const std::uint64_t rejected = kMax64 - c.largestAccepted;
    if (rejected != 0) {
      // The values kept must come in whole runs of n, which is what makes them fair.
      ASSERT_EQ((0 - rejected) % c.n, 0u) << "the table itself is wrong";
    }
    EXPECT_EQ(ScaleUnbiased(0, 0, c.n), std::optional<std::uint64_t>(0));
    EXPECT_EQ(ScaleUnbiased(c.largestAccepted, 0, c.n), std::optional<std::uint64_t>(c.valueThere));
    for (std::uint64_t raw = kMax64; raw > c.largestAccepted; --raw) {
      EXPECT_EQ(ScaleUnbiased(raw, 0, c.n), std::nullopt) << "raw " << raw;
    }
  }
}

TEST(ScaleUnbiased, EmptyRangeIsRefused) {
  EXPECT_THROW(ScaleUnbiased(0, 0, 0), std::invalid_argument);
  EXPECT_THROW(ScaleUnbiased(5, 256, 0), std::invalid_argument);
  RandomSource source(1);
  EXPECT_THROW(source.Uniform(2, 1), std::invalid_argument);
}

struct RangeCase {
  int lo;
  int hi;
};

// Any [lo, hi] an int can hold is a valid range, including the widest, whose 2^32 values do
// not fit the scaler's 32-bit count.
TEST(RandomSource, DrawsStayInsideEveryValidRange) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  const std::array<RangeCase, 6> cases{{
      {1, 24},
      {1, 4},
      {7, 7},
      {-5, 5},
      {kMin, kMaxInt - 1},
      {kMin, kMaxInt},
  }};
  RandomSource source(99);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << "]");
    int outside = 0;
    try {
      for (int i = 0; i < 1000; ++i) {
        const int v = source.Uniform(c.lo, c.hi);
        if (v < c.lo || v > c.hi) ++outside;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "valid range refused: " << e.what();
    }
    EXPECT_EQ(outside, 0);
  }
}

// ---- Chi-square over a million games, drawn through the game's own routines

constexpr std::uint64_t kChiSeed = 20260101;
constexpr int kGames = 1'000'000;
constexpr int kStops = kStripLength;
constexpr int kCards = 4;

// Upper 1% point of chi-square with df degrees of freedom, by the Wilson-Hilferty cube-root
// approximation with z = 2.3263, the normal distribution's 99% point. It errs on the high side
// by 0.2% at 3 df (11.369 against the exact 11.345) and by less with more: 41.662 against
// 41.638 at 23 df, 607.601 against 607.597 at 529 df.
double Critical99(int df) {
  const double k = df;
  const double a = 2.0 / (9.0 * k);
  const double c = 1.0 - a + 2.3263 * std::sqrt(a);
  return k * c * c * c;
}

using Table = std::array<std::array<std::uint32_t, kStops>, kStops>;

struct Tally {
  std::array<std::array<std::uint32_t, kStops>, 5> stops{};
  std::array<std::uint32_t, kCards> cards{};
  std::array<Table, 10> pairs{};  // reels (a, b), a < b, in the order of kPairs
  std::array<Table, 5> serial{};  // a reel's stop in one game against the next game
  std::uint64_t badStops = 0;     // outside 1..24, or scroll positions not of that stop
  std::uint64_t badCards = 0;
};

constexpr std::array<std::array<int, 2>, 10> kPairs{{
    {0, 1},
    {0, 2},
    {0, 3},
    {0, 4},
    {1, 2},
    {1, 3},
    {1, 4},
    {2, 3},
    {2, 4},
    {3, 4},
}};

std::unique_ptr<Tally> PlayGames() {
  auto t = std::make_unique<Tally>();
  test::Harness h({.seed = kChiSeed, .record = false});
  // The game's draws: its rules drawing from its host's generator, on a copy of its state.
  GameState game = h.game.State();
  RandomDraws draws(h.Host().random);
  SilentCues cues;
  std::array<int, 5> last{};
  for (int g = 0; g < kGames; ++g) {
    std::array<int, 5> stop{};
    for (int k = 0; k < 5; ++k) {
      rules::DrawStop(game, k + 1, draws);
      const int n = game.ReelRand(k + 1);
      if (n < 1 || n > kStops || game.ReelStop(k + 1) != kSymbolHeight * n ||
          game.ReelSlow(k + 1) != kSymbolHeight * n - kSettleDistance) {
        ++t->badStops;
        return t;
      }
      stop[static_cast<std::size_t>(k)] = n - 1;
    }
    // Every guess key draws the card the same way; only the check that follows differs.
    rules::Guess(game, KeyIn(kGuessKeys, ControlId::cmdRed), draws, cues);
    if (game.GambleDraw < 1 || game.GambleDraw > kCards) {
      ++t->badCards;
      return t;
    }
    ++t->cards[static_cast<std::size_t>(game.GambleDraw - 1)];

    for (std::size_t k = 0; k < 5; ++k) {
      const auto s = static_cast<std::size_t>(stop[k]);
      ++t->stops[k][s];
      if (g > 0) ++t->serial[k][static_cast<std::size_t>(last[k])][s];
    }
    for (std::size_t p = 0; p < kPairs.size(); ++p) {
      const auto a = static_cast<std::size_t>(stop[static_cast<std::size_t>(kPairs[p][0])]);
      const auto b = static_cast<std::size_t>(stop[static_cast<std::size_t>(kPairs[p][1])]);
      ++t->pairs[p][a][b];
    }
    last = stop;
  }
  return t;
}

template <std::size_t N>
double GoodnessOfFit(const std::array<std::uint32_t, N>& counts) {
  double total = 0;
  for (std::uint32_t c : counts) total += c;
  const double expected = total / static_cast<double>(N);
  double chi2 = 0;
  for (std::uint32_t c : counts) chi2 += (c - expected) * (c - expected) / expected;
  return chi2;
}

// Independence of rows and columns, each cell against (row total x column total) / grand total.
double Independence(const Table& table) {
  std::array<double, kStops> rows{};
  std::array<double, kStops> cols{};
  double total = 0;
  for (std::size_t i = 0; i < kStops; ++i) {
    for (std::size_t j = 0; j < kStops; ++j) {
      rows[i] += table[i][j];
      cols[j] += table[i][j];
      total += table[i][j];
    }
  }
  double chi2 = 0;
  for (std::size_t i = 0; i < kStops; ++i) {
    for (std::size_t j = 0; j < kStops; ++j) {
      const double expected = rows[i] * cols[j] / total;
      if (expected == 0) return std::numeric_limits<double>::infinity();
      chi2 += (table[i][j] - expected) * (table[i][j] - expected) / expected;
    }
  }
  return chi2;
}

struct ChiCase {
  std::string name;
  double chi2;
  int df;
};

// Tested as a laboratory tests a machine's generator: every stop of every reel and every card
// equally likely, the five reels of a game independent of each other, and each reel
// independent of where it stopped in the game before.
TEST(FairDraws, ChiSquareAtNinetyNinePercentOverAMillionGames) {
  const std::unique_ptr<Tally> t = PlayGames();
  ASSERT_EQ(t->badStops, 0u) << "a stop outside 1..24 or scroll positions not on it";
  ASSERT_EQ(t->badCards, 0u) << "a card outside 1..4";

  constexpr int kTableDf = (kStops - 1) * (kStops - 1);
  std::vector<ChiCase> cases;
  for (std::size_t k = 0; k < 5; ++k) {
    cases.push_back(
        {"reel " + std::to_string(k + 1) + " stops", GoodnessOfFit(t->stops[k]), kStops - 1});
  }
  cases.push_back({"cards", GoodnessOfFit(t->cards), kCards - 1});
  for (std::size_t p = 0; p < kPairs.size(); ++p) {
    cases.push_back(
        {"reels " + std::to_string(kPairs[p][0] + 1) + " x " + std::to_string(kPairs[p][1] + 1),
         Independence(t->pairs[p]), kTableDf});
  }
  for (std::size_t k = 0; k < 5; ++k) {
    cases.push_back(
        {"reel " + std::to_string(k + 1) + " x next game", Independence(t->serial[k]), kTableDf});
  }

  for (const ChiCase& c : cases) {
    const double critical = Critical99(c.df);
    std::printf("%-22s chi2 %9.2f  df %3d  99%% point %7.2f\n", c.name.c_str(), c.chi2, c.df,
                critical);
    EXPECT_LT(c.chi2, critical) << c.name << ", seed " << kChiSeed;
  }
}

// ---- No draw but at the start of a game

// The draws a harness saw: how many, how many outside the stops' and the cards' ranges, and
// the top of the last one's range.
struct DrawCount {
  std::size_t draws = 0;
  int oddRanges = 0;
  int lastHi = 0;
};

DrawCount CountDraws(const test::Harness& h) {
  DrawCount c;
  for (const test::DrawEvent& d : h.draws) {
    ++c.draws;
    if (d.lo != 1 || (d.hi != kStops && d.hi != kCards)) ++c.oddRanges;
    c.lastHi = d.hi;
  }
  return c;
}

struct SpeedCase {
  std::uint8_t reelSpeed;
  int restPass;  // the pass in which reel 5 comes to rest and the lines are valued
};

// The stops must be settled before anything moves, so that what the player watches is only the
// showing of a result already made; a draw during the spin would let the animation decide it.
TEST(FairDraws, OutcomeIsDrawnBeforeTheReelsMove) {
  const std::array<SpeedCase, 2> cases{{{30, 137}, {70, 72}}};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE("reel speed " + std::to_string(c.reelSpeed));
    test::Harness h(7);
    h.Edit([&](GameState& s) { s.ReelSpeed = c.reelSpeed; });
    h.Press(ControlId::Command1);
    h.Frames(1);
    ASSERT_EQ(h.draws.size(), 0u);

    h.Press(ControlId::cmdSpin);
    const DrawCount atClick = CountDraws(h);
    EXPECT_EQ(atClick.draws, 5u) << "in the frame the play key is handled";
    EXPECT_EQ(atClick.oddRanges, 0);
    EXPECT_EQ(atClick.lastHi, kStops);
    const Array1<std::int16_t, 5> drawn = h.game.State().ReelRand;
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(h.game.State().ReelPos(k), kSpinStartPos)
          << "reel " << k << " moved in the click frame";
      EXPECT_EQ(h.game.State().ReelStop(k), kSymbolHeight * drawn(k)) << "reel " << k;
    }

    for (int pass = 1; pass <= c.restPass; ++pass) {
      h.Frames(1);
      ASSERT_EQ(h.draws.size(), 5u) << "a draw in pass " << pass;
    }
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(h.game.State().ReelState(k), k + 2) << "reel " << k << " not at rest";
      EXPECT_EQ(h.game.State().ReelPos(k), kSymbolHeight * drawn(k)) << "reel " << k;
      EXPECT_EQ(h.game.State().ReelRand(k), drawn(k)) << "reel " << k;
    }
  }
}

// The card is fixed by the guess itself; the second of card show that follows only shows it.
TEST(FairDraws, CardIsDrawnOnceAtTheGuessAndNotDuringTheShow) {
  test::Harness h(7);
  h.Press(ControlId::Command1);
  h.Play(ControlId::cmd1Line, test::kFiveTutsOnLineOne.stops);
  ASSERT_GT(h.game.State().Win, 0);
  ASSERT_EQ(h.draws.size(), 5u);

  h.Press(ControlId::cmdDouble);
  ASSERT_EQ(h.game.State().GambleShown, kTrue);
  EXPECT_EQ(h.draws.size(), 5u) << "opening the gamble draws nothing";

  h.Press(ControlId::cmdRed);
  EXPECT_EQ(h.draws.size(), 6u);
  EXPECT_EQ(h.draws.back().hi, kCards);
  const std::uint8_t card = h.game.State().CardShown;
  const std::int32_t stake = h.game.State().GambleWin;
  int frames = 0;
  while (h.Window().TimerEnabled(TimerId::timCardShow) && frames < 1000) {
    h.Frames(1);
    ++frames;
    ASSERT_EQ(h.draws.size(), 6u) << "a draw in frame " << frames << " of the card show";
    if (h.game.State().CardShown != 0) {
      ASSERT_EQ(h.game.State().CardShown, card);
      ASSERT_EQ(h.game.State().GambleWin, stake);
    }
  }
  EXPECT_FALSE(h.Window().TimerEnabled(TimerId::timCardShow)) << "the card show never ended";
  EXPECT_EQ(CountDraws(h).oddRanges, 0);
}

}  // namespace
}  // namespace velquara
