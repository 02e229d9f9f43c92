#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/Evaluate.h"
#include "evaluation/ReelStrip.h"
#include "tools/par/Arguments.h"
#include "tools/par/Draw.h"
#include "tools/par/Exact.h"
#include "tools/par/Sheet.h"
#include "tools/par/Simulate.h"
#include "tools/par/StopTable.h"
#include "tools/par/ValueTable.h"

namespace velquara::par {
namespace {

using S = Symbol;
constexpr Line kMiddle{Middle, Middle, Middle, Middle, Middle};
constexpr Line kTop{Top, Top, Top, Top, Top};

// Six stops, one of each symbol, so every reel shows the pyramid at three stops of six
// (half the time), and two straight lines. Free games need all five pyramids: p = 1/32.
constexpr std::array<Symbol, 6> kSmallStrip{S::Tut, S::King, S::Queen, S::Jack, S::Ten, S::Pyramid};
constexpr std::array<Line, 2> kTwoLines{kMiddle, kTop};
constexpr std::array<int, 2> kOneAndTwo{1, 2};

Rules SmallRules() {
  Rules r;
  r.strip = kSmallStrip;
  r.paylines = kTwoLines;
  r.triggerPyramids = 5;
  return r;
}

struct HandCase {
  int lines;
  double hitFrequency;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.lines << "Lines";
}

class SmallGame : public ::testing::TestWithParam<HandCase> {};

// Worked on paper. A run along a line needs each reel on one stop, so a run of exactly k
// has chance (1/6)^k (5/6), five (1/6)^5. At one line, in 7776ths of a credit: TUT
// 5400 + 1800 + 3000 + 2500 + 2000 = 14700, KING 650, QUEEN and JACK 375 each, TEN 325:
// 16425. The top line starts where the middle one does not, so at two lines each symbol
// pays twice as often on twice the stake. Pyramids in view are binomial(5, 1/2): (10 x 2 +
// 10 x 5 + 5 x 20 + 400) / 32 = 570 / 32. Free games: 15 / (1 - 16 / 32) = 30 a trigger,
// so they return (1/32) x 30 x 3 = 90/32 of the base game.
// Hits, by reel 1's stop, at one line: stop 1 (TUT) always pays; stops 2..4 miss when reels
// 2 and 3 do not repeat the stop and at most one pyramid shows on reels 2..5 (5/16 - 1/48 =
// 7/24); stops 5 and 6 show a pyramid, so they miss only with none elsewhere (1/16). That is
// (3 x 7/24 + 2/16) / 6 = 1/6 missing. At two lines stop 2 (TUT on top) pays too:
// (2 x 7/24 + 2/16) / 6 = 17/144 missing.
TEST_P(SmallGame, MatchesTheFiguresWorkedByHand) {
  const HandCase& c = GetParam();
  const std::vector<Sheet> sheets = ComputeSheets(SmallRules(), kOneAndTwo, 2);
  const Sheet& s = sheets[static_cast<std::size_t>(c.lines - 1)];
  ASSERT_EQ(s.lines, c.lines);
  EXPECT_EQ(s.combinations, 7776u);
  const double base = 16425.0 / 7776 + 570.0 / 32;
  EXPECT_DOUBLE_EQ(s.rtpLines, 16425.0 / 7776);
  EXPECT_DOUBLE_EQ(s.rtpScatter, 570.0 / 32);
  EXPECT_DOUBLE_EQ(s.triggerProbability, 1.0 / 32);
  EXPECT_DOUBLE_EQ(s.freeGamesPerTrigger, 30);
  EXPECT_DOUBLE_EQ(s.rtpFree, 90.0 / 32 * base);
  EXPECT_DOUBLE_EQ(s.rtpTotal, base * (1 + 90.0 / 32));
  EXPECT_DOUBLE_EQ(s.hitFrequency, c.hitFrequency);
  // TUT alone on reel 1's middle cell: one stop of six, then any stop but TUT's on reel 2.
  EXPECT_DOUBLE_EQ(s.symbols[Group(S::Tut)][1].probability, c.lines * (1.0 / 6) * (5.0 / 6));
  EXPECT_DOUBLE_EQ(s.symbols[Group(S::Tut)][1].rtp, (1.0 / 6) * (5.0 / 6) * 5);
  // The top award: every reel at stop 1, five TUTs in the middle under five pyramids.
  ASSERT_FALSE(s.topAwards.empty());
  EXPECT_EQ(s.topAwards.front().credits, 2000u + 400u * static_cast<unsigned>(c.lines));
  EXPECT_DOUBLE_EQ(s.topAwards.front().probability, 1.0 / 7776);
}

INSTANTIATE_TEST_SUITE_P(Lines, SmallGame,
                         ::testing::Values(HandCase{1, 5.0 / 6}, HandCase{2, 127.0 / 144}),
                         ::testing::PrintToStringParamName());

// Only pyramids pay: the spread of one game is that of 2, 5, 20 or 400 times the stake on
// binomial(5, 1/2) pyramids.
TEST(SmallGameSpread, ComesFromThePyramidsAlone) {
  static constexpr std::array<RunPays, kGroupCount> kNoLinePays{};
  Rules r = SmallRules();
  r.linePays = kNoLinePays;
  const Sheet s = ComputeSheets(r, kOneAndTwo, 1)[0];
  const double mean = 570.0 / 32, square = (10 * 4 + 10 * 25 + 5 * 400 + 160000) / 32.0;
  EXPECT_DOUBLE_EQ(s.rtpLines, 0);
  EXPECT_NEAR(s.sd, std::sqrt(square - mean * mean), 1e-9);
  EXPECT_DOUBLE_EQ(s.hitFrequency, 26.0 / 32);
  ASSERT_EQ(s.topAwards.size(), 4u);
  EXPECT_EQ(s.topAwards[0].credits, 400u);
  EXPECT_DOUBLE_EQ(s.topAwards[0].probability, 1.0 / 32);
}

TEST(FreeGamesPerTrigger, CountsTheReTriggeringGameOnceMore) {
  EXPECT_DOUBLE_EQ(FreeGamesPerTrigger(15, 0), 15);
  EXPECT_DOUBLE_EQ(FreeGamesPerTrigger(15, 1.0 / 32), 30);
  EXPECT_TRUE(std::isinf(FreeGamesPerTrigger(15, 1.0 / 16)));  // every game re-triggers on average
}

// The fast count over every combination equals valuing each combination on its own, on a
// strip small enough to walk (TUT and KING twice, TUT twice in one window) with the game's
// twenty lines.
TEST(ExactCount, AgreesWithOneCombinationAtATime) {
  static constexpr std::array<Symbol, 7> kStrip{S::Tut, S::King, S::Tut, S::Pyramid,
                                                S::Eye, S::Nine, S::King};
  Rules rules;
  rules.strip = kStrip;
  const StopTable table(rules);
  const std::vector<Tally> tallies = CountAll(rules, kPlayableLines, 2);
  for (const Tally& t : tallies) {
    Tally expected;
    expected.byPay.assign(t.byPay.size(), 0);
    std::array<int, 5> stops{};
    for (int c = 0; c < 16807; ++c) {
      for (int r = 0, d = c; r < 5; ++r, d /= 7) stops[static_cast<std::size_t>(r)] = d % 7 + 1;
      const Award a = Evaluate(rules, table, stops, t.lines);
      const std::uint32_t scatter =
          static_cast<std::uint32_t>(t.lines) * ScatterPay(rules, a.pyramids);
      ++expected.byPay.at(a.linePay + scatter);
      expected.linePays += a.linePay;
      expected.scatterPays += scatter;
      if (a.pyramids >= rules.triggerPyramids) {
        ++expected.triggers;
        expected.paysWhenTriggered += a.linePay + scatter;
      }
      for (int g = 0; g < kGroupCount; ++g)
        ++expected.byRun[static_cast<std::size_t>(g)][a.runs[static_cast<std::size_t>(g)]];
    }
    SCOPED_TRACE(t.lines);
    EXPECT_EQ(t.combinations, 16807u);
    EXPECT_EQ(t.byPay, expected.byPay);
    EXPECT_EQ(t.linePays, expected.linePays);
    EXPECT_EQ(t.scatterPays, expected.scatterPays);
    EXPECT_EQ(t.triggers, expected.triggers);
    EXPECT_EQ(t.paysWhenTriggered, expected.paysWhenTriggered);
    EXPECT_EQ(t.byRun, expected.byRun);
  }
}

// The sheet's view of the reels and pays is the game's: the same window at every stop, and
// the same pay as the game's own scan for sampled stops and the worked ones.
class SameTablesAsTheGame : public ::testing::Test {
 protected:
  test::Harness h;
  const Rules rules{};
  const StopTable table{rules};

  // The game's pay for these stops at one credit a line, and its pyramid count.
  std::pair<std::int32_t, int> GamePays(const std::array<int, 5>& stops, int lines) {
    h.Value(stops, lines);
    return {h.game.State().Win, h.game.State().PyramidCount};
  }

  std::int64_t SheetPays(const std::array<int, 5>& stops, int lines) const {
    const Award a = Evaluate(rules, table, stops, lines);
    return a.linePay + std::int64_t{lines} * ScatterPay(rules, a.pyramids);
  }
};

TEST_F(SameTablesAsTheGame, ReadsTheSameWindowAtEveryStop) {
  for (int stop = 1; stop <= kStripLength; ++stop) {
    for (int row = Top; row <= Bottom; ++row)
      EXPECT_EQ(Shown(rules, stop, row), WindowSymbol(stop, row));
  }
}

TEST_F(SameTablesAsTheGame, PaysTheWorkedExamples) {
  for (const test::WorkedPay& w : test::kWorkedPays) {
    EXPECT_EQ(SheetPays(w.stops, w.lines), w.pay) << w.name;
    EXPECT_EQ(Evaluate(rules, table, w.stops, w.lines).pyramids, w.pyramids) << w.name;
    EXPECT_EQ(GamePays(w.stops, w.lines),
              std::make_pair(static_cast<std::int32_t>(w.pay), w.pyramids))
        << w.name;
  }
}

TEST_F(SameTablesAsTheGame, PaysWhatTheGamePaysOnSampledStops) {
  std::mt19937 draw(7);
  std::uniform_int_distribution<int> stop(1, kStripLength);
  for (int i = 0; i < 3000; ++i) {
    const std::array<int, 5> stops{stop(draw), stop(draw), stop(draw), stop(draw), stop(draw)};
    for (int lines : kPlayableLines) {
      const auto [win, pyramids] = GamePays(stops, lines);
      ASSERT_EQ(SheetPays(stops, lines), win)
          << lines << " lines at " << stops[0] << " " << stops[1] << " " << stops[2] << " "
          << stops[3] << " " << stops[4];
      ASSERT_EQ(Evaluate(rules, table, stops, lines).pyramids, pyramids);
    }
  }
}

// Played through the game's own routines, the measured return brackets the exact one.
class SimulatorAgrees : public ::testing::TestWithParam<int> {
 protected:
  static const std::vector<Sheet>& Exact() {
    static const std::vector<Sheet> sheets = ComputeSheets();
    return sheets;
  }
};

TEST_P(SimulatorAgrees, IntervalContainsTheExactReturn) {
  const int lines = GetParam();
  const Sheet* exact = nullptr;
  for (const Sheet& s : Exact()) {
    if (s.lines == lines) exact = &s;
  }
  ASSERT_NE(exact, nullptr);
  const Simulation sim = Simulate(lines, 3'000'000, 20260101, 2);
  EXPECT_EQ(sim.games, 3'000'000u);
  EXPECT_GT(sim.triggers, 0u);
  ASSERT_TRUE(sim.HasInterval()) << "skewness " << sim.skewness;
  EXPECT_TRUE(sim.Contains(exact->rtpTotal)) << "measured " << sim.rtp << " in [" << sim.low << ", "
                                             << sim.high << "], exact " << exact->rtpTotal;
}

INSTANTIATE_TEST_SUITE_P(EveryLineCount, SimulatorAgrees, ::testing::ValuesIn(kPlayableLines),
                         ::testing::PrintToStringParamName());

// A sample too small or too lopsided for the normal interval gets none, rather than one that
// collapses to a point or claims more than it knows.
TEST(SimulatorInterval, NeedsEnoughGamesForTheirSkewness) {
  for (std::uint64_t games : {1u, 2u, 999u}) {
    const Simulation sim = Simulate(20, games, 5, 2);
    EXPECT_EQ(sim.games, games);
    EXPECT_FALSE(sim.HasInterval()) << games;
    EXPECT_FALSE(sim.Contains(sim.rtp));
  }
  // A thousand games at twenty lines: their skewness is about 16, so the rule asks for some
  // 6,300 (the skewness of long runs, about 37, asks for 35,000).
  const Simulation lopsided = Simulate(20, 1000, 1, 2);
  EXPECT_GT(25 * lopsided.skewness * lopsided.skewness, 1000);
  EXPECT_FALSE(lopsided.HasInterval());
}

// Every raw value of a small source, mapped: each outcome comes from exactly as many raw
// values as every other, and the rest are turned away, for every range the source can hold.
template <int Bits>
void ExpectEveryOutcomeEquallyOften() {
  constexpr std::uint64_t kRaw = std::uint64_t{1} << Bits;
  for (std::uint64_t n = 1; n <= kRaw; ++n) {
    const MultiplyShiftScaler<Bits> scale(n);
    std::vector<std::uint64_t> hits(n);
    std::uint64_t rejected = 0;
    for (std::uint64_t raw = 0; raw < kRaw; ++raw) {
      if (const auto v = scale(raw)) {
        ASSERT_LT(*v, n) << Bits << " bits, n " << n << ", raw " << raw;
        ++hits[*v];
      } else {
        ++rejected;
      }
    }
    EXPECT_EQ(rejected, kRaw % n) << Bits << " bits, n " << n;
    for (std::uint64_t v = 0; v < n; ++v)
      ASSERT_EQ(hits[v], kRaw / n) << Bits << " bits, n " << n << ", outcome " << v;
  }
}

TEST(MultiplyShiftScaler, MapsEveryRawValueOfASmallSourceEvenly) {
  ExpectEveryOutcomeEquallyOften<1>();
  ExpectEveryOutcomeEquallyOften<3>();
  ExpectEveryOutcomeEquallyOften<5>();
  ExpectEveryOutcomeEquallyOften<8>();
}

// At the simulator's width and range, worked by hand: 2^64 mod 24^5 = 6,553,600, so raw 0
// (whose low product is 0) is turned away, raw 1 (low product 24^5) is not, and the ends of
// the range are reached.
TEST(MultiplyShiftScaler, ReachesBothEndsOfTheCombinations) {
  const MultiplyShiftScaler<64> scale(kCombinations);
  const std::uint64_t top = ~std::uint64_t{0};
  EXPECT_FALSE(scale(0).has_value());
  EXPECT_EQ(scale(1), 0u);
  const std::uint64_t step = top / kCombinations;
  EXPECT_EQ(scale(step * 5 + step / 2), 5u);
  EXPECT_EQ(scale(top - step), kCombinations - 2);
  EXPECT_EQ(scale(top), kCombinations - 1);
}

// Draw for draw the library's generator, over several refills of its state, for seeds at
// both ends and between.
TEST(Twister64, DrawsWhatStdMt19937_64Draws) {
  const std::array<std::uint64_t, 6> seeds = {
      0, 1, 5489, 20260101, 0x9E37'79B9'7F4A'7C15, ~std::uint64_t{0}};
  for (const std::uint64_t seed : seeds) {
    std::mt19937_64 library(seed);
    Twister64 ours(seed);
    for (int k = 0; k < 2000; ++k)
      ASSERT_EQ(ours(), library()) << "seed " << seed << ", draw " << k;
  }
}

// Read digit by digit, the draw MultiplyShiftScaler makes over the radices' product, with
// the same raw values turned away: at the ends of the raw range and over a long run of the
// generator, for the simulator's two combinations to a draw and for radices that turn away
// one raw value in four.
template <std::size_t N>
void ExpectTheWholeDrawDigitByDigit(const std::array<std::uint32_t, N>& radices) {
  std::uint64_t n = 1;
  for (const std::uint32_t radix : radices) n *= radix;
  const MultiplyShiftScaler<64> whole(n);
  const DigitScaler<N> byDigits(radices);
  const std::uint64_t top = ~std::uint64_t{0};
  std::vector<std::uint64_t> raws = {0, 1, 2, top / n, top / n + 1, top / 2, top - 1, top};
  std::mt19937_64 engine(31);
  for (int k = 0; k < 200'000; ++k) raws.push_back(engine());
  std::uint64_t turnedAway = 0;
  for (const std::uint64_t raw : raws) {
    std::array<std::uint32_t, N> digits{};
    const bool drawn = byDigits(raw, digits);
    const std::optional<std::uint64_t> expected = whole(raw);
    ASSERT_EQ(drawn, expected.has_value()) << "raw " << raw;
    if (!drawn) {
      ++turnedAway;
      continue;
    }
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < N; ++k) {
      ASSERT_LT(digits[k], radices[k]) << "raw " << raw << ", digit " << k;
      value = value * radices[k] + digits[k];
    }
    ASSERT_EQ(value, *expected) << "raw " << raw;
  }
  EXPECT_GT(turnedAway, 0u);  // raw 0 at least, whenever 2^64 is not a multiple of n
}

TEST(DigitScaler, DrawsWhatMultiplyShiftScalerDrawsDigitByDigit) {
  ExpectTheWholeDrawDigitByDigit<4>({ValueTable::kFirstThree, ValueTable::kLastTwo,
                                     ValueTable::kFirstThree, ValueTable::kLastTwo});
  // 3 x 2^61: 2^64 mod it is 2^62, a quarter of the raw values.
  ExpectTheWholeDrawDigitByDigit<2>({0xC000'0000u, 0x8000'0000u});
}

TEST(StopsOf, ReadsACombinationAsDigitsWithReelOneFirst) {
  const std::pair<std::uint32_t, ReelStops> cases[] = {
      {0, {1, 1, 1, 1, 1}},
      {1, {1, 1, 1, 1, 2}},
      {23, {1, 1, 1, 1, 24}},
      {24, {1, 1, 1, 2, 1}},
      {24 * 24 * 24 * 24, {2, 1, 1, 1, 1}},
      {kCombinations - 1, {24, 24, 24, 24, 24}},
  };
  for (const auto& [combination, stops] : cases)
    EXPECT_EQ(StopsOf(combination), stops) << combination;
}

// Every one of the 7,962,624 combinations read from the table pays what the game's own
// Evaluate pays, and shows as many pyramids.
class ValueTableAtEveryLineCount : public ::testing::TestWithParam<int> {};

TEST_P(ValueTableAtEveryLineCount, HoldsWhatEvaluatePaysForEveryCombination) {
  const int lines = GetParam();
  const ValueTable table(lines, 2);
  Evaluation e;
  for (std::uint32_t c = 0; c < kCombinations; ++c) {
    const ReelStops stops = StopsOf(c);
    velquara::Evaluate(stops, lines, 1, lines, e);
    const ValueTable::Value v = table[c];
    if (v.pay != e.pay || v.pyramids != e.pyramids) {
      FAIL() << "at " << stops[0] << " " << stops[1] << " " << stops[2] << " " << stops[3] << " "
             << stops[4] << ": table " << v.pay << " with " << v.pyramids << " pyramids, game "
             << e.pay << " with " << int{e.pyramids};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLineCount, ValueTableAtEveryLineCount,
                         ::testing::ValuesIn(kPlayableLines), ::testing::PrintToStringParamName());

// The same draws give the same sums whether the games are valued from the table or one by
// one through Evaluate and the rules' own free-game valuation (which pays the free games
// at their stakes): counts, return and its moments exactly, re-triggers included.
class TableAgreesWithTheGame : public ::testing::TestWithParam<int> {};

TEST_P(TableAgreesWithTheGame, SameSumsFromTheSameDraws) {
  const int lines = GetParam();
  const Simulation fast = Simulate(lines, 200'000, 77, 2, Valuation::Table);
  const Simulation slow = Simulate(lines, 200'000, 77, 2, Valuation::EachGame);
  EXPECT_EQ(fast.games, 200'000u);
  EXPECT_GT(fast.freeGames, 15 * fast.triggers) << "no re-trigger was played";
  EXPECT_EQ(fast.games, slow.games);
  EXPECT_EQ(fast.freeGames, slow.freeGames);
  EXPECT_EQ(fast.triggers, slow.triggers);
  EXPECT_EQ(fast.rtp, slow.rtp);
  EXPECT_EQ(fast.sd, slow.sd);
  EXPECT_EQ(fast.skewness, slow.skewness);
}

INSTANTIATE_TEST_SUITE_P(EveryLineCount, TableAgreesWithTheGame,
                         ::testing::ValuesIn(kPlayableLines), ::testing::PrintToStringParamName());

struct ArgumentCase {
  std::vector<std::string_view> args;
  std::string error;  // empty: the arguments are good
};

TEST(ParArguments, NameTheArgumentThatIsWrong) {
  const ArgumentCase cases[] = {
      {{}, ""},
      {{"--json", "--lines", "5", "--threads", "1", "--simulate", "10", "--seed", "3"}, ""},
      {{"--lines", "7"}, "--lines '7': the game plays 1, 3, 5, 10, 15 or 20 lines"},
      {{"--lines", "\x1b[2J"}, "--lines '\\x1b[2J': the game plays"},
      {{"--lines", "1", "--lines", "3"}, "--lines is given twice"},
      {{"--json", "--json"}, "--json is given twice"},
      {{"--seed", "4"}, "--seed seeds the simulation: give --simulate GAMES or --report FILE"},
      {{"--seed", "x", "--simulate", "5"}, "--seed 'x': the seed is a whole number"},
      {{"--threads", "0"}, "--threads '0': threads are a whole number from 1 to 64"},
      {{"--simulate", "0"}, "--simulate '0': games are a whole number from 1"},
      {{"--simulate"}, "--simulate needs a value"},
      {{"--report", "r.html", "--sessions", "0", "--seed", "2", "--threads", "1"}, ""},
      {{"--report", ""}, "--report '': the report's file is a path of 1 to 4095 bytes"},
      {{"--report", "r.html", "--lines", "5"}, "--lines does not go with --report"},
      {{"--report", "r.html", "--json"}, "--json does not go with --report"},
      {{"--report", "r.html", "--simulate", "9"}, "--simulate does not go with --report"},
      {{"--report", "r.html", "--sessions", "200001"}, "--sessions '200001': sessions are a whole"},
      {{"--sessions", "5"}, "--sessions belongs to the report: give --report FILE with it"},
      {{"--fast"}, "unknown argument '--fast'"},
      {{"20"}, "unknown argument '20'"},
  };
  for (const ArgumentCase& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.args);
    if (c.error.empty()) {
      EXPECT_TRUE(parsed.arguments) << parsed.error;
    } else {
      EXPECT_FALSE(parsed.arguments);
      EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
    }
  }
  const Arguments all = *ParseArguments(std::vector<std::string_view>{}).arguments;
  EXPECT_EQ(all.lines, std::vector<int>(kPlayableLines.begin(), kPlayableLines.end()));
  EXPECT_FALSE(all.games);
  const Arguments a = *ParseArguments(cases[1].args).arguments;
  EXPECT_TRUE(a.json);
  EXPECT_EQ(a.lines, std::vector<int>{5});
  EXPECT_EQ(a.threads, 1);
  EXPECT_EQ(a.games, 10u);
  EXPECT_EQ(a.seed, 3u);
  EXPECT_FALSE(a.report);
  EXPECT_EQ(all.sessions, 20000u);
  const Arguments r = *ParseArguments(std::vector<std::string_view>{
                                          "--report", "r.html", "--sessions", "0", "--seed", "2"})
                           .arguments;
  EXPECT_EQ(r.report, "r.html");
  EXPECT_EQ(r.sessions, 0u);
  EXPECT_EQ(r.seed, 2u);
}

}  // namespace
}  // namespace velquara::par
