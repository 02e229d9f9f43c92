#include <gtest/gtest.h>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/Pays.h"
#include "rules/Cues.h"
#include "rules/StateCodec.h"

// At the counters' edges: no free game owed is lost, and a win is gambled once.
namespace velquara {
namespace {

using test::Harness;
using C = ControlId;

// Past 32,767 free games owed the counter goes on: a run of re-triggers keeps every one.
TEST(CounterEdges, FreeGamesOwedPassSixteenBitsAndComeBack) {
  Harness h(3);
  GameState s = h.game.State();
  s.FeatureActive = kTrue;
  s.FreeGames = 32760;
  const auto stops = test::kThreePyramidsOnOneLine.stops;
  for (int r = 1; r <= 5; ++r) {
    s.ReelRand(r) = static_cast<std::int16_t>(stops[r - 1]);
    // Where the draw puts the reel's stop, as a kept state must have it.
    s.ReelStop(r) = static_cast<std::int16_t>(kSymbolHeight * s.ReelRand(r));
    s.ReelSlow(r) = static_cast<std::int16_t>(s.ReelStop(r) - kSettleDistance);
  }
  SilentCues cues;
  rules::ValueGame(s, 1, cues);
  EXPECT_EQ(s.FreeGames, 32775);
  h.game.Restore(s);
  EXPECT_EQ(h.game.State().FreeGames, 32775);
  s.FreeGames = 2'000'000;
  s.Log = GameLog{};  // no game of the log's here: only the counter is under test
  GameState back;
  ASSERT_EQ(DecodeState(EncodeState(s), back), DecodeError::None);
  EXPECT_EQ(back.FreeGames, 2'000'000);
  s.FreeGames = kMeterMax - 3;  // the counter stops at its top rather than wrap
  rules::ValueGame(s, 1, cues);
  EXPECT_EQ(s.FreeGames, kMeterMax);
}

// With the credit meter full, what it could not take stays on the win meter; it was won and
// gambled before, so DOUBLE takes only the next game's pay.
TEST(CounterEdges, AWinCarriedOverIsNotGambledAgain) {
  Harness h(3);
  const GameState& s = h.game.State();
  h.Frames(1);
  h.Edit([](GameState& e) {
    e.Credits = kMeterMax - 10;
    e.Win = e.WinShown = 1000;
    e.Meters.creditIn = static_cast<std::uint64_t>(e.Credits) + 1000;  // the ledger agrees
  });
  h.Play(C::cmdSpin, test::kNothing.stops);
  EXPECT_EQ(s.Win, 990);
  h.Press(C::cmdDouble);
  EXPECT_FALSE(s.GambleShown);
  EXPECT_EQ(s.LastRefusal, Refusal::NothingToDouble);

  h.Play(C::cmdSpin, test::kAllAtStopOne.stops);
  ASSERT_EQ(s.Win, 970 + test::kAllAtStopOne.pay);
  h.Press(C::cmdDouble);
  ASSERT_TRUE(s.GambleShown);
  EXPECT_EQ(s.GambleWin, test::kAllAtStopOne.pay);  // the new win alone
  h.session.ForceCard(1);
  h.Press(C::cmdRed);
  h.Settle();
  h.Press(C::cmdTakeWin);
  EXPECT_EQ(s.Win, 970 + 2 * test::kAllAtStopOne.pay);
  const AccountingMeters& m = s.Meters;
  EXPECT_EQ(
      std::int64_t{s.Credits} + s.Win,
      static_cast<std::int64_t>(m.creditIn - m.staked + m.won - m.gambleRisked + m.gambleReturned));
  EXPECT_EQ(m.gambleRisked, static_cast<std::uint64_t>(test::kAllAtStopOne.pay));
}

}  // namespace
}  // namespace velquara

namespace velquara {
namespace {

// A play whose pays might not fit on top of a win the full credit meter left is refused before
// its stake, with the refusal cue and the reason on screen.
TEST(CounterEdges, APlayThatMightNotFitTheWinMeterIsRefusedBeforeItsStake) {
  struct Case {
    const char* name;
    std::int32_t win;
    ControlId key;
    bool refused;
  };
  const std::int64_t most20 = MostAGamePays(1, 20);
  const Case cases[] = {
      {"just fits", static_cast<std::int32_t>(kMeterMax - most20 - 1000), C::cmdSpin, false},
      {"might not fit", static_cast<std::int32_t>(kMeterMax - most20 + 1000), C::cmdSpin, true},
      {"fits on one line", static_cast<std::int32_t>(kMeterMax - most20 + 1000), C::cmd1Line,
       false},
      {"the meter full", kMeterMax, C::cmd1Line, true},
  };
  for (const Case& c : cases) {
    Harness h(3);
    const GameState& s = h.game.State();
    h.Frames(1);
    h.Edit([&](GameState& e) {
      e.Credits = kMeterMax - 5;
      e.Win = e.WinShown = c.win;
    });
    const std::uint64_t staked = s.Meters.staked;
    h.Press(c.key);
    EXPECT_EQ(s.LastRefusal == Refusal::MetersFull, c.refused) << c.name;
    EXPECT_EQ(s.Meters.staked == staked, c.refused) << c.name;
    EXPECT_EQ(h.Heard("DoubleLoseSound"), c.refused) << c.name;
  }
}

// What the win meter cannot take of a pay goes to the credit meter, counted as won; only
// what fits on neither is cut, and never counted.
TEST(CounterEdges, APayPastTheWinMeterGoesToTheCredit) {
  struct Case {
    const char* name;
    std::int32_t credits, win;
    std::int64_t pay;
    std::int32_t creditsAfter, winAfter;
    std::uint64_t won;
  };
  const Case cases[] = {
      {"fits the win meter", 1000, 500, 50, 1000, 550, 50},
      {"spills to the credit", 1000, kMeterMax - 10, 50, 1040, kMeterMax, 50},
      {"fills both", kMeterMax - 5, kMeterMax - 10, 50, kMeterMax, kMeterMax, 15},
      {"more than both hold", 0, 0, std::int64_t{kMeterMax} * 3, kMeterMax, kMeterMax,
       2 * std::uint64_t{kMeterMax}},
  };
  for (const Case& c : cases) {
    GameState s;
    s.Credits = c.credits;
    s.Win = c.win;
    // What both meters took is what the game's log records as paid.
    EXPECT_EQ(rules::AddPay(s, c.pay), static_cast<std::int64_t>(c.won)) << c.name;
    EXPECT_EQ(s.Credits, c.creditsAfter) << c.name;
    EXPECT_EQ(s.Win, c.winAfter) << c.name;
    EXPECT_EQ(s.Meters.won, c.won) << c.name;
  }
}

}  // namespace
}  // namespace velquara
