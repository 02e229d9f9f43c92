#include <gtest/gtest.h>

#include <array>
#include <set>

#include "Harness.h"
#include "WorkedPays.h"
#include "rules/Keys.h"
#include "rules/Rules.h"

namespace velquara {
namespace {

using test::Harness;

// A game whose reels rest at the given stops, scanned by the routine for a number of lines.
class Scan : public ::testing::Test {
 protected:
  int Hits(Symbol s, int line) const { return h.game.State().LineHits(Group(s), line); }
  // The lines with any entry at all.
  std::array<bool, 21> LinesWithEntry() const {
    std::array<bool, 21> any{};
    for (int g = 0; g < kGroupCount; ++g) {
      for (int l = 1; l <= 20; ++l) any[l] = any[l] || h.game.State().LineHits(g, l) != 0;
    }
    return any;
  }
  Harness h;
};

TEST_F(Scan, AllReelsAtStopOneTwentyLines) {
  h.Value(test::kAllAtStopOne.stops, 20);
  struct Expect {
    Symbol s;
    int line, run;
  };
  for (const auto& [s, line, run] :
       {Expect{Symbol::King, 1, 5}, Expect{Symbol::Nine, 2, 5}, Expect{Symbol::Ace, 3, 5},
        Expect{Symbol::Nine, 4, 2}, Expect{Symbol::Ace, 5, 2}, Expect{Symbol::King, 6, 2},
        Expect{Symbol::King, 7, 2}, Expect{Symbol::King, 8, 1}, Expect{Symbol::Ace, 10, 1},
        Expect{Symbol::Nine, 16, 1}, Expect{Symbol::King, 20, 1}}) {
    EXPECT_EQ(Hits(s, line), run) << "line " << line;
  }
  EXPECT_EQ(h.game.State().PyramidCount, 0);
  // Exactly one entry on every played line: the symbol on reel 1.
  for (int l = 1; l <= 20; ++l) {
    int entries = 0;
    for (int g = 0; g < kGroupCount; ++g) entries += h.game.State().LineHits(g, l) != 0;
    EXPECT_EQ(entries, 1) << "line " << l;
  }
}

TEST_F(Scan, AllReelsAtStopTwentyShowFivePyramids) {
  h.Value(test::kAllAtStopTwenty.stops, 20);
  EXPECT_EQ(h.game.State().PyramidCount, 5);
  for (int r = 1; r <= 5; ++r) {
    EXPECT_TRUE(h.game.State().PyramidSeen(r));
    EXPECT_EQ(h.game.State().PyrAnimY(r), 233);
    EXPECT_TRUE(h.game.State().PyrAnimOn(r));
  }
  // The runs were paid; the free games they started cleared the lines so that only the
  // pyramids animate.
  EXPECT_EQ(h.game.State().Win, test::kAllAtStopTwenty.pay);
  EXPECT_TRUE(h.game.State().FeatureTriggered);
  const auto any = LinesWithEntry();
  for (int l = 1; l <= 20; ++l) EXPECT_FALSE(any[l]) << "line " << l;
}

TEST_F(Scan, TwoPyramidsKeepTheirLines) {
  // Reels 1 and 2 at stop 20: KING along the top, NECKLACE along the bottom, pyramids between.
  h.Value({20, 20, 1, 1, 1}, 20);
  EXPECT_EQ(h.game.State().PyramidCount, 2);
  EXPECT_EQ(Hits(Symbol::King, 2), 2);
  EXPECT_EQ(Hits(Symbol::Necklace, 3), 2);
  EXPECT_EQ(Hits(Symbol::King, 4), 3);  // reel 3's middle row is KING too
  EXPECT_EQ(Hits(Symbol::Necklace, 5), 2);
  const auto any = LinesWithEntry();
  for (int l : {1, 6, 7, 8, 9, 18, 19, 20}) EXPECT_FALSE(any[l]) << "line " << l;
  EXPECT_FALSE(h.game.State().FeatureTriggered);
}

TEST_F(Scan, OneLineReadsOnlyTheMiddleRowButCountsEveryPyramid) {
  h.Value(test::kTutAboveLineOne.stops, 1);
  EXPECT_EQ(Hits(Symbol::Tut, 1), 0);
  EXPECT_FALSE(h.game.State().TutAnimOn(1));

  h.Value(test::kOnePyramid.stops, 1);  // in reel 1's top row
  EXPECT_EQ(h.game.State().PyramidCount, 1);
  EXPECT_EQ(h.game.State().PyrAnimY(1), 113);
}

TEST_F(Scan, ThreeLinesMarkATutInTheBottomRow) {
  h.Value({4, 2, 2, 2, 2}, 3);
  EXPECT_EQ(Hits(Symbol::Tut, 3), 1);
  EXPECT_TRUE(h.game.State().TutAnimOn(1));
  EXPECT_EQ(h.game.State().TutAnimY(1), 353);
}

TEST_F(Scan, ABrokenRunNeverGrowsAgain) {
  // TUT in the middle row of reels 1, 2 and 4, not of reel 3.
  h.Value({5, 14, 1, 5, 1}, 1);
  EXPECT_EQ(Hits(Symbol::Tut, 1), 2);
  EXPECT_TRUE(h.game.State().TutAnimOn(1));
  EXPECT_TRUE(h.game.State().TutAnimOn(2));
  EXPECT_FALSE(h.game.State().TutAnimOn(4));
}

TEST(Evaluate, StopsOffTheStripValueNothing) {
  for (const ReelStops& stops : {ReelStops{0, 20, 20, 20, 20}, ReelStops{20, 20, 25, 20, 20},
                                 ReelStops{20, 20, 20, 20, -1}}) {
    const Evaluation e = Evaluate(stops, 20, 1, 20);
    EXPECT_EQ(e.pay, 0);
    EXPECT_EQ(e.pyramids, 0);
    EXPECT_EQ(e.LineHits, LineHitTable{});
  }
}

// The play keys say which line counts a game is played on; the game values no other, and
// the valuation itself nothing off the paylines.
TEST(Evaluate, OnlyThePlayKeysLineCountsValue) {
  const std::set<int> keys{1, 3, 5, 10, 15, 20};
  for (int lines = -1; lines <= kLineCount + 1; ++lines)
    EXPECT_EQ(IsPlayableLineCount(lines), keys.count(lines) == 1) << lines;
  EXPECT_EQ(std::set<int>(kPlayableLineCounts.begin(), kPlayableLineCounts.end()), keys);
  const test::WorkedPay& w = test::kAllAtStopTwenty;
  for (int lines : {-1, 0, kLineCount + 1}) EXPECT_EQ(Evaluate(w.stops, lines, 1, 20).pay, 0);
  EXPECT_EQ(Evaluate(w.stops, w.lines, 1, w.lines).pay, w.pay);
  for (int lines : {0, 2, 4, 19, 21}) {
    GameState s;
    for (int k = 1; k <= 5; ++k) s.ReelRand(k) = static_cast<std::int16_t>(w.stops[k - 1]);
    s.BetPerLine = 1;
    s.TotalBet = 20;
    const GameState before = s;
    SilentCues cues;
    rules::ValueGame(s, lines, cues);
    EXPECT_EQ(s, before) << lines << " lines";
  }
}

TEST_F(Scan, EachRoutineScansItsOwnLines) {
  // Every line starts on reel 1 with some symbol, so the played lines are exactly those with
  // an entry; the pyramid stands in the middle row and leaves the middle-row lines empty.
  for (int lines : kPlayableLineCounts) {
    h.Value({2, 2, 2, 2, 2}, lines);
    const auto any = LinesWithEntry();
    for (int l = 1; l <= 20; ++l) EXPECT_EQ(any[l], l <= lines) << lines << " lines, line " << l;
  }
}

}  // namespace
}  // namespace velquara
