#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/Html.h"
#include "tools/par/Page.h"
#include "tools/par/Sessions.h"
#include "tools/par/Sheet.h"

namespace velquara::par {
namespace {

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

TEST(HtmlEscaped, LeavesNoMarkupAndNoRawBytes) {
  EXPECT_EQ(HtmlEscaped("<a href='x' title=\"y\">&</a>"),
            "&lt;a href=&#39;x&#39; title=&quot;y&quot;&gt;&amp;&lt;/a&gt;");
  EXPECT_EQ(HtmlEscaped("report\x1b[2J\xff.html"), "report\\x1b[2J\\xff.html");
  EXPECT_EQ(HtmlEscaped("a\\b"), "a\\\\b");
}

TEST(PayBin, SortsAPayByMultiplesOfTheStake) {
  struct Case {
    std::uint64_t credits;
    std::size_t bin;
  };
  // At 20 credits a game: nothing, under the stake, each edge's first credit, and the top.
  for (const Case c : {Case{0, 0},
                       {1, 1},
                       {19, 1},
                       {20, 2},
                       {39, 2},
                       {40, 3},
                       {99, 3},
                       {100, 4},
                       {1999, 7},
                       {2000, 8},
                       {19999, 10},
                       {20000, 11},
                       {1000000, 11}}) {
    EXPECT_EQ(PayBin(c.credits, 20), c.bin) << c.credits;
  }
}

// Ten sessions, two games each, at a stake of 20 from 30 credits: the credit after each game
// worked by hand. A session under 20 credits plays no more; its award is never taken.
TEST(Sessions, FollowTheCreditAndTakeTheirPercentilesByNearestRank) {
  const std::array<std::array<std::uint32_t, 2>, 10> awards{
      {{0, 500}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}}};
  SessionPlan plan;
  plan.lines = 20;
  plan.startCredit = 30;
  plan.games = 2;
  std::vector<std::int64_t> credits(10 * 3);
  for (std::size_t s = 0; s < awards.size(); ++s)
    FollowCredit(30, 20, awards[s], std::span(credits).subspan(s * 3, 3));
  // The first ran out after one game (10 left) and its 500 was never won.
  EXPECT_EQ((std::vector<std::int64_t>(credits.begin(), credits.begin() + 3)),
            (std::vector<std::int64_t>{30, 10, 10}));
  // 20 after one game still covers the next: 30 + 10 - 20 = 20, then 20 - 20 = 0.
  EXPECT_EQ((std::vector<std::int64_t>(credits.begin() + 3, credits.begin() + 6)),
            (std::vector<std::int64_t>{30, 20, 0}));
  const SessionSummary sum = Summarize(plan, credits);
  ASSERT_EQ(sum.afterGame.size(), 3u);
  EXPECT_EQ(sum.plan.sessions, 10u);
  // After one game the credits are 10, 20, ..., 100: the 1st, 5th and 9th of ten.
  EXPECT_EQ(sum.afterGame[1].low, 10);
  EXPECT_EQ(sum.afterGame[1].median, 50);
  EXPECT_EQ(sum.afterGame[1].high, 90);
  EXPECT_EQ(sum.afterGame[0].low, 30);
  EXPECT_EQ(sum.afterGame[0].high, 30);
  // After two: 10, 0, 10, 20, ..., 80.
  EXPECT_EQ(sum.afterGame[2].low, 0);
  EXPECT_EQ(sum.afterGame[2].median, 30);
  EXPECT_EQ(sum.afterGame[2].high, 70);
  EXPECT_DOUBLE_EQ(sum.AheadAfter(1), 0.7);  // 40 and more
  EXPECT_DOUBLE_EQ(sum.AheadAfter(2), 0.5);
  EXPECT_DOUBLE_EQ(sum.OutAfter(1), 0.1);
  EXPECT_DOUBLE_EQ(sum.OutAfter(2), 0.3);  // 10, 0 and 10
}

TEST(Sessions, PercentileOfFewValues) {
  std::vector<std::int64_t> one{7};
  EXPECT_EQ(Percentile(one, 0.1), 7);
  EXPECT_EQ(Percentile(one, 0.9), 7);
  std::vector<std::int64_t> none;
  EXPECT_EQ(Percentile(none, 0.5), 0);
  std::vector<std::int64_t> four{4, 3, 2, 1};
  EXPECT_EQ(Percentile(four, 0.5), 2);
  EXPECT_EQ(Percentile(four, 0.9), 4);
}

// A trigger of one free game at p = 1/4: none again (3/4), or one re-trigger and then two
// plain games (1/4 x 9/16), ...; with fifteen, what the sheet's own average says.
TEST(RetriggerOdds, MatchTheWalkWorkedByHandAndTheAverage) {
  const std::vector<double> one = RetriggerOdds(1, 0.25);
  ASSERT_GE(one.size(), 2u);
  EXPECT_DOUBLE_EQ(one[0], 0.75);
  EXPECT_NEAR(one[1], 0.25 * 0.75 * 0.75, 1e-15);
  for (const double p : {0.0, 0.0161, 1.0 / 32}) {
    const std::vector<double> odds = RetriggerOdds(15, p);
    double total = 0, games = 0;
    for (std::size_t r = 0; r < odds.size(); ++r) {
      total += odds[r];
      games += odds[r] * (15 + 16 * static_cast<double>(r));
    }
    EXPECT_NEAR(total, 1, 1e-8) << p;
    EXPECT_NEAR(games, FreeGamesPerTrigger(15, p), 1e-5 * games) << p;
  }
}

class ReportPageFigures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ReportOptions options;
    options.sessions = 300;
    options.spreadGames = 50000;
    options.seed = 5;
    figures_ = new ReportFigures(GatherFigures(options));
    page_ = new std::string(ReportPage(*figures_));
  }
  static void TearDownTestSuite() {
    delete figures_;
    delete page_;
  }
  static const ReportFigures* figures_;
  static const std::string* page_;
};
const ReportFigures* ReportPageFigures::figures_ = nullptr;
const std::string* ReportPageFigures::page_ = nullptr;

TEST_F(ReportPageFigures, IsOneWholePageThatFetchesNothing) {
  const std::string& page = *page_;
  EXPECT_EQ(page.rfind("<!doctype html>\n", 0), 0u);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
  // Four charts and one for each session length, every one closed.
  EXPECT_EQ(Count(page, "<svg "), 6u);
  EXPECT_EQ(Count(page, "</svg>"), 6u);
  EXPECT_EQ(Count(page, "<section>"), Count(page, "</section>"));
  EXPECT_EQ(Count(page, "<table>"), Count(page, "</table>"));
  for (const std::string_view outside :
       {"http:", "https:", "src=", "@import", "url(", "href=", "<script", "<link", "//"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // Everything the page's code wrote is ASCII; what came from outside was escaped to it.
  for (const char c : page) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

TEST_F(ReportPageFigures, ShowsTheExactSheetsFigures) {
  const std::string& page = *page_;
  ASSERT_EQ(figures_->sheets.size(), kPlayableLines.size());
  for (const Sheet& s : figures_->sheets) {
    // The three parts are the whole return, exactly.
    EXPECT_NEAR(s.rtpLines + s.rtpScatter + s.rtpFree, s.rtpTotal, 1e-12) << s.lines;
    // The base game's spread holds every combination and its pays make its return.
    const std::uint64_t counted = std::accumulate(s.byPay.begin(), s.byPay.end(), std::uint64_t{0});
    EXPECT_EQ(counted, s.combinations);
    double paid = 0;
    for (std::size_t pay = 0; pay < s.byPay.size(); ++pay)
      paid += static_cast<double>(pay) * static_cast<double>(s.byPay[pay]);
    EXPECT_NEAR(paid / static_cast<double>(s.combinations) / s.lines, s.rtpBase, 1e-12);
    char total[32];
    std::snprintf(total, sizeof total, "<td class=\"total\">%.2f%%</td>", 100 * s.rtpTotal);
    EXPECT_NE(page.find(total), std::string::npos) << total;
  }
  // The 20-line figures in the sheet's own words.
  EXPECT_NE(page.find(">138.52%</td>"), std::string::npos);
  EXPECT_NE(page.find("1 in 62"), std::string::npos);
  EXPECT_NE(page.find("300 sessions of 1,000 games"), std::string::npos);
  EXPECT_NE(page.find("seed 5"), std::string::npos);
}

TEST_F(ReportPageFigures, SessionsStartAtTheBankrollAndKeepTheirBandsInOrder) {
  ASSERT_TRUE(figures_->sessions);
  const SessionSummary& sum = *figures_->sessions;
  ASSERT_EQ(sum.afterGame.size(), 1001u);
  EXPECT_EQ(sum.afterGame[0].low, 5000);
  EXPECT_EQ(sum.afterGame[0].high, 5000);
  for (const Band& b : sum.afterGame) {
    EXPECT_LE(b.low, b.median);
    EXPECT_LE(b.median, b.high);
    EXPECT_GE(b.low, 0);
  }
  // The spread's games all fall in some bin.
  const auto& bins = figures_->spread.byBin;
  EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), std::uint64_t{0}), 50000u);
}

TEST(ReportPageWithoutSessions, SaysSoInPlaceOfTheCharts) {
  ReportFigures f;
  const std::string page = ReportPage(f);
  EXPECT_NE(page.find("No sessions were simulated"), std::string::npos);
  EXPECT_EQ(Count(page, "<svg "), 0u);
}

}  // namespace
}  // namespace velquara::par
