#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"

namespace velquara {
namespace {

using test::Harness;
using test::kWorkedPays;
using test::WorkedPay;

struct LineRun {
  Symbol symbol;
  int line, length;
};

struct PayCase {
  std::string name;
  std::vector<LineRun> runs;
  int pyramids;
  std::int16_t betPerLine, totalBet;
  std::int32_t paid, freeGamePaid;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const PayCase& c, std::ostream* os) {
  *os << c.name;
}

// The pays depend only on the line-hit table, the pyramid count and the stakes.
class PayTableCases : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayTableCases, PaysOncePerSymbolThenThePyramids) {
  const PayCase& c = GetParam();
  LineHitTable hits;
  for (const LineRun& r : c.runs)
    hits(Group(r.symbol), r.line) = static_cast<std::uint8_t>(r.length);
  const auto pyramids = static_cast<std::uint8_t>(c.pyramids);
  EXPECT_EQ(PayFor(hits, pyramids, c.betPerLine, c.totalBet), c.paid);
  EXPECT_EQ(PayFor(hits, pyramids, 3 * c.betPerLine, 3 * c.totalBet), c.freeGamePaid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayTableCases,
    ::testing::Values(
        PayCase{"OnlyTheLongestKingRunPays",
                {{Symbol::King, 1, 3}, {Symbol::King, 2, 4}},
                0,
                2,
                40,
                80,
                240},
        PayCase{"EqualRunsPayOnce", {{Symbol::King, 1, 3}, {Symbol::King, 4, 3}}, 0, 1, 20, 10, 30},
        PayCase{"DifferentSymbolsAddUp",
                {{Symbol::King, 1, 3}, {Symbol::Queen, 2, 3}},
                0,
                1,
                20,
                15,
                45},
        PayCase{"OneTutPays", {{Symbol::Tut, 5, 1}}, 0, 3, 60, 15, 45},
        PayCase{"TwoOfAKingPayNothing",
                {{Symbol::King, 1, 2}, {Symbol::Nine, 2, 2}, {Symbol::Ace, 3, 2}},
                0,
                1,
                20,
                0,
                0},
        PayCase{"TwoEyesPay", {{Symbol::Eye, 1, 2}}, 0, 1, 20, 5, 15},
        PayCase{"TwoScarabsPay", {{Symbol::Scarab, 7, 2}}, 0, 1, 20, 3, 9},
        PayCase{"FourTutsPay", {{Symbol::Tut, 1, 4}}, 0, 1, 20, 500, 1500},
        PayCase{"ThreeTensAndThreeNines",
                {{Symbol::Ten, 1, 3}, {Symbol::Nine, 2, 3}},
                0,
                1,
                20,
                10,
                30},
        PayCase{"FiveTutsAtTopBet", {{Symbol::Tut, 1, 5}}, 0, 20, 400, 40000, 120000},
        PayCase{"OnePyramidPaysNothing", {}, 1, 1, 20, 0, 0},
        PayCase{"TwoPyramids", {}, 2, 1, 5, 10, 30},
        PayCase{"ThreePyramids", {}, 3, 1, 20, 100, 300},
        PayCase{"FourPyramids", {}, 4, 1, 20, 400, 1200},
        PayCase{"FivePyramidsAtTopStake", {}, 5, 20, 400, 160000, 480000},
        PayCase{"LinesAndPyramidsAddUp",
                {{Symbol::Necklace, 3, 5}, {Symbol::Staff, 9, 4}},
                2,
                2,
                40,
                1280,
                3840},
        PayCase{"EveryFiveRunAtTopBet",
                {{Symbol::Tut, 1, 5},
                 {Symbol::Eye, 2, 5},
                 {Symbol::Scarab, 3, 5},
                 {Symbol::Necklace, 4, 5},
                 {Symbol::Staff, 5, 5},
                 {Symbol::Ace, 6, 5},
                 {Symbol::King, 7, 5},
                 {Symbol::Queen, 8, 5},
                 {Symbol::Jack, 9, 5},
                 {Symbol::Ten, 10, 5},
                 {Symbol::Nine, 11, 5}},
                5,
                20,
                400,
                5900 * 20 + 160000,
                3 * (5900 * 20 + 160000)}),
    ::testing::PrintToStringParamName());

// Whole results from the stops the reels rest on, valued on their own and by the game's scan
// at one credit a line, at three, and tripled in a free game.
class WorkedResults : public ::testing::TestWithParam<WorkedPay> {};

TEST_P(WorkedResults, PaidAsWorkedOutAtEveryStake) {
  const WorkedPay& w = GetParam();
  const Evaluation e = Evaluate(w.stops, w.lines, 1, w.lines);
  EXPECT_EQ(e.pay, w.pay);
  EXPECT_EQ(e.pyramids, w.pyramids);
  struct Stake {
    std::int16_t betPerLine;
    bool freeGame;
    std::int64_t times;
  };
  for (const auto& [bet, freeGame, times] :
       {Stake{1, false, 1}, Stake{3, false, 3}, Stake{1, true, 3}}) {
    Harness h;
    h.Value(w.stops, w.lines, bet, freeGame);
    EXPECT_EQ(h.game.State().Win, times * w.pay)
        << "bet " << bet << (freeGame ? ", free game" : "");
    EXPECT_EQ(h.game.State().PyramidCount, w.pyramids);
  }
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedResults, ::testing::ValuesIn(kWorkedPays),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FreeGamePays, StakesAreTripled) {
  Harness h;
  h.Edit([&](GameState& s) {
    s.BetPerLine = 20;
    s.TotalBet = 400;
    s.FeatureActive = kTrue;
    rules::ValueGame(s, 20, h.session.Cues());  // no stops drawn yet: nothing in view
  });
  EXPECT_EQ(h.game.State().FeatureLineStake, 60);
  EXPECT_EQ(h.game.State().FeatureTotalStake, 1200);
  EXPECT_EQ(h.game.State().Win, 0);  // nothing on the lines, no pyramids
}

}  // namespace
}  // namespace velquara
