/*
 * Holds the game-log decoder, the recall's sums and the recall tool to the values the rules can
 * write. Played builds one consistent record. Each edge case copies it, moves one field just
 * inside or just outside a rule, and round-trips it, expecting an equal record or OutOfRange.
 * Other tests check that the recall's sums stop at the int64 limits, that a huge stake is valued
 * without overflow, that the recall tool refuses impossible records in both output formats, and
 * that every fuzz seed still decodes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/PayTable.h"
#include "platform/store/SqliteStore.h"
#include "rules/GameLogCodec.h"
#include "rules/Keys.h"
#include "rules/Settings.h"
#include "rules/StateCodec.h"

// Every number of a kept game's record is held to what the rules can write there, and what
// the recall adds up of one cannot overflow.
namespace velquara {
namespace {

// A game as the rules write it: ten lines at 5, three pyramids that start the free games, two
// of them (one re-triggers), a red guess won and a spade lost.
GameLog Played() {
  // Pays are not typed in but computed by Revalue from the stops, without the free-game flag for
  // the paid game and with it for the free games, so the record's pays always agree with its
  // stops.
  GameLog l;
  l.number = 12;
  l.time = 1'765'000'000'000;
  l.lines = 10;
  l.betPerLine = 5;
  l.stake = 50;
  l.creditBefore = 5000;
  // Copies a test layout's stops, indexed 0 to 4, into the logged reels 1 to 5 as bytes.
  const auto spin = [](const ReelStops& stops) {
    LoggedSpin s;
    for (int r = 1; r <= 5; ++r) s.stops(r) = static_cast<std::uint8_t>(stops[r - 1u]);
    return s;
  };
  l.game = spin(test::kThreePyramidsOnOneLine.stops);
  l.game.pay = static_cast<std::int32_t>(Revalue(l, l.game, false).value.pay);
  l.freeGames = 2;
  l.free[0] = spin(test::kThreePyramidsOnOneLine.stops);
  l.free[1] = spin(test::kThreeKingsOnTenLines.stops);
  for (std::size_t i = 0; i < 2; ++i) {
    l.free[i].pay = static_cast<std::int32_t>(Revalue(l, l.free[i], true).value.pay);
    l.freePaid += l.free[i].pay;
  }
  // The gamble starts from the whole win. The first card stakes `won` and doubles it; the second
  // stakes that double and loses to 0, so nothing is returned.
  const auto won = static_cast<std::int32_t>(l.Won());
  l.cards = 2;
  l.gamble[0] = {0, 1, won, 2 * won};
  l.gamble[1] = {5, 1, 2 * won, 0};
  // Risked is the first card's stake and returned is what the last card left; the cases below
  // break each in turn.
  l.gambleRisked = won;
  l.gambleReturned = 0;
  return l;
}

// Returns the decoder's verdict, and on success also expects the record to come back equal field
// for field.
DecodeError RoundTrip(const GameLog& log) {
  GameLog back;
  const DecodeError e = DecodeGameLog(EncodeGameLog(log), back);
  if (e == DecodeError::None) {
    EXPECT_EQ(back, log);
  }
  return e;
}

TEST(GameLogBounds, APlayedGameDecodes) {
  const GameLog l = Played();
  ASSERT_GT(l.game.pay, 0);
  ASSERT_GT(l.free[1].pay, 0);
  EXPECT_EQ(RoundTrip(l), DecodeError::None);
}

// Each field just inside what the rules write, and just outside.
TEST(GameLogBounds, EachFieldAtItsEdge) {
  struct Case {
    const char* name;
    std::function<void(GameLog&)> change;
    bool decodes;
  };
  using L = GameLog&;
  // Past the list the free games can have paid this much each.
  constexpr std::int64_t kMostUnlisted = MostOneSpinPays(3 * 5, 3 * 50);
  const Case cases[] = {
      {"time 0", [](L l) { l.time = 0; }, true},
      {"time at the last of year 9999", [](L l) { l.time = kLatestTime; }, true},
      {"time past it", [](L l) { l.time = kLatestTime + 1; }, false},
      {"time before 1970", [](L l) { l.time = -1; }, false},
      {"twenty lines", [](L l) { l.lines = 20, l.stake = 100; }, true},
      {"no play key's lines", [](L l) { l.lines = 2, l.stake = 10; }, false},
      {"the highest bet",
       [](L l) { l.betPerLine = kMostBetPerLine, l.stake = 10 * kMostBetPerLine; }, true},
      {"no bet key's bet", [](L l) { l.betPerLine = 4, l.stake = 40; }, false},
      {"a stake not lines times bet", [](L l) { l.stake = 51; }, false},
      {"the tester's stake, with a free game", [](L l) { l.stake = 1'817'509'888; }, false},
      {"credit before the stake itself", [](L l) { l.creditBefore = 50; }, true},
      {"credit before under the stake", [](L l) { l.creditBefore = 49; }, false},
      {"credit after both meters full",
       [](L l) { l.creditBefore = kMostCredit + l.stake - l.Won(); }, true},
      {"credit after past both meters",
       [](L l) { l.creditBefore = kMostCredit + l.stake - l.Won() + 1; }, false},
      {"the tester's credit near 2^63",
       [](L l) { l.creditBefore = std::numeric_limits<std::int64_t>::max() - 5; }, false},
      {"a paid game's pay past its stops", [](L l) { ++l.game.pay; }, false},
      {"a negative pay", [](L l) { l.game.pay = -1; }, false},
      {"a free game's pay past its stops", [](L l) { ++l.free[1].pay, ++l.freePaid; }, false},
      {"free games paid more than listed", [](L l) { ++l.freePaid; }, false},
      {"free games paid less than listed", [](L l) { --l.freePaid; }, false},
      {"a pay cut short at the meters' top",
       [](L l) { --l.free[1].pay, --l.freePaid, l.cards = 0, l.gamble = {}, l.gambleRisked = 0; },
       true},
      {"free games without a trigger",
       [](L l) {
         // Stops that pay nothing, with the gamble cleared because there is no win; the two free
         // games are then left without a trigger.
         for (int r = 1; r <= 5; ++r)
           l.game.stops(r) = static_cast<std::uint8_t>(test::kNothing.stops[r - 1u]);
         l.game.pay = 0, l.cards = 0, l.gamble = {}, l.gambleRisked = 0;
       },
       false},
      {"a stop off the strip", [](L l) { l.free[0].stops(3) = 25; }, false},
      {"a free game past the list with its pay",
       [](L l) {
         // The unused logged slots are filled with copies of the first free game, so the list is
         // full and every game past it goes unlisted.
         for (std::size_t i = 2; i < kLoggedFreeGames; ++i) l.free[i] = l.free[0];
         // One more than the list holds, so exactly one free game is unlisted.
         l.freeGames = kLoggedFreeGames + 1;
         // The added copies' pays, plus the most that one unlisted spin can pay (kMostUnlisted, at
         // three times this record's line bet of 5 and stake of 50); the next case adds one credit
         // more.
         l.freePaid += (kLoggedFreeGames - 2) * std::int64_t{l.free[0].pay} + kMostUnlisted;
       },
       true},
      {"a free game past the list paid more than a spin can",
       [](L l) {
         for (std::size_t i = 2; i < kLoggedFreeGames; ++i) l.free[i] = l.free[0];
         l.freeGames = kLoggedFreeGames + 1;
         l.freePaid += (kLoggedFreeGames - 2) * std::int64_t{l.free[0].pay} + kMostUnlisted + 1;
       },
       false},
      {"as many free games as the counter holds",
       [](L l) {
         for (std::size_t i = 2; i < kLoggedFreeGames; ++i) l.free[i] = l.free[0];
         // The counter's top with no extra pay, since unlisted games may have paid nothing.
         l.freeGames = kMostFreeGames;
         l.freePaid += (kLoggedFreeGames - 2) * std::int64_t{l.free[0].pay};
       },
       true},
      {"more free games than the counter holds",
       [](L l) {
         for (std::size_t i = 2; i < kLoggedFreeGames; ++i) l.free[i] = l.free[0];
         // One past kMostFreeGames.
         l.freeGames = kMostFreeGames + 1u;
         l.freePaid += (kLoggedFreeGames - 2) * std::int64_t{l.free[0].pay};
       },
       false},
      {"a first card at stake past the win", [](L l) { ++l.gamble[0].before; }, false},
      {"a won card that left nothing", [](L l) { l.gamble[0].after = 0; }, false},
      {"a card at stake other than the last left", [](L l) { --l.gamble[1].before; }, false},
      {"a card after a lost one",
       [](L l) {
         // The second card already lost down to 0, so a third card, with nothing left at stake,
         // must be refused.
         l.cards = 3, l.gamble[2] = {0, 1, 0, 0};
       },
       false},
      {"a sixth card", [](L l) { l.cards = 6; }, false},
      {"a card off the pack", [](L l) { l.gamble[1].card = 5; }, false},
      {"no card", [](L l) { l.gamble[1].card = 0; }, false},
      {"a guess off the table", [](L l) { l.gamble[1].guess = 6; }, false},
      {"the gamble still open", [](L l) { l.gambleRisked = 0; }, true},
      {"risked other than the first card's stake", [](L l) { --l.gambleRisked; }, false},
      {"returned other than the last card left", [](L l) { l.gambleReturned = 1; }, false},
      {"taken before a card",
       [](L l) { l.cards = 0, l.gamble = {}, l.gambleReturned = l.gambleRisked; }, true},
      {"taken before a card, returning more",
       [](L l) { l.cards = 0, l.gamble = {}, l.gambleReturned = l.gambleRisked + 1; }, false},
  };
  // Each case starts from a fresh Played record; a case that decodes must also come back equal.
  for (const Case& c : cases) {
    GameLog l = Played();
    c.change(l);
    EXPECT_EQ(RoundTrip(l), c.decodes ? DecodeError::None : DecodeError::OutOfRange) << c.name;
  }
}

// The sums the recall shows, at the largest a decoded record holds, and held rather than
// overflowing for any log at all.
TEST(GameLogBounds, TheRecallsSumsAtTheirLargest) {
  // The largest fields a decoded record holds, with nothing risked. Won is pay + freePaid, and
  // CreditAfter here is kMostCredit − 1 + kMeterMax + kMostCredit + kMeterMax, which fits in
  // int64.
  GameLog l;
  l.creditBefore = kMostCredit;
  l.stake = 1;
  l.game.pay = kMeterMax;
  l.freePaid = kMostCredit;
  l.gambleReturned = kMeterMax;
  EXPECT_EQ(l.Won(), std::int64_t{kMeterMax} + kMostCredit);
  EXPECT_EQ(l.CreditAfter(), kMostCredit - 1 + kMeterMax + kMostCredit + kMeterMax);

  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();
  // Past anything decodable, both sums stop at the int64 maximum rather than wrapping.
  l.creditBefore = kTop;
  l.freePaid = kTop;
  EXPECT_EQ(l.CreditAfter(), kTop);
  EXPECT_EQ(l.Won(), kTop);
  // The same at the bottom: both stop at the int64 minimum.
  l.creditBefore = kBottom;
  l.freePaid = kBottom;
  l.game.pay = 0;
  l.gambleReturned = 0;
  EXPECT_EQ(l.CreditAfter(), kBottom);
  EXPECT_EQ(l.Won(), kBottom);
  // When the sum fits, AddHeld is plain addition.
  EXPECT_EQ(AddHeld(kTop, -1), kTop - 1);
}

// The fuzzer's find in the recall: a free game of a record staking 1,817,509,888 was valued at
// three times that in 32 bits. The decoder refuses such a record; valued all the same, its
// stakes are held at the meter's top.
TEST(GameLogBounds, AFreeGameOfAnyStakeIsValuedWithoutOverflow) {
  GameLog l = Played();
  // The stake is refused by the decoder, yet Revalue still runs on it, and the pyramid pay is
  // expected at kScatterPays[3] times kMeterMax, as if the stake were held at the meter's top.
  l.stake = 1'817'509'888;
  EXPECT_EQ(RoundTrip(l), DecodeError::OutOfRange);
  const RecalledSpin v = Revalue(l, l.free[0], true);
  ASSERT_GE(v.count, 1);
  // The last listed pay is expected to be the pyramids'.
  const SymbolPay& pyramids = v.pays[static_cast<std::size_t>(v.count - 1)];
  EXPECT_EQ(pyramids.symbol, Symbol::Pyramid);
  EXPECT_EQ(pyramids.credits, std::int64_t{kScatterPays[3]} * kMeterMax);
}

// A store holding the tester's records: the tool says they cannot be read, prints the good
// one, and no figure of the bad ones.
TEST(GameLogBounds, TheRecallToolPrintsNoImpossibleFigure) {
  // A directory named by process id, so concurrent runs do not share a store; it is cleared before
  // and after the test.
  const std::string dir = ::testing::TempDir() + "velquara-bounds-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/velquara.db";
  {
    OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
    GameLog good = Played();
    good.number = 1;
    GameLog nearTop = Played();
    nearTop.number = 2;
    // Game 2 has a credit near the int64 top; game 3 has the huge stake. Both must be refused,
    // while game 1 prints.
    nearTop.creditBefore = std::numeric_limits<std::int64_t>::max() - 5;
    GameLog hugeStake = Played();
    hugeStake.number = 3;
    hugeStake.stake = 1'817'509'888;
    hugeStake.creditBefore = 2'000'000'000;
    // Every commit carries a default state and default settings; only the played game differs.
    const std::vector<std::uint8_t> state = EncodeState(GameState{});
    const std::vector<std::uint8_t> settings = EncodeSettings(Settings{});
    for (const GameLog& g : {good, nearTop, hugeStake}) {
      const std::vector<std::uint8_t> record = EncodeGameLog(g);
      const Change change{state, settings, AccountingMeters{},
                          PlayedGame{static_cast<std::int64_t>(g.number), g.time, record}};
      ASSERT_TRUE(opened.store->Commit(change)) << opened.store->LastError();
    }
  }
  // Plain and JSON output are checked alike, and exit status 1 reports that some game could not be
  // read.
  for (const char* format : {"", " --json"}) {
    int status = 0;
    const std::string out =
        test::RunCommand(std::string(VELQUARA_RECALL_EXE) + format + " --store " + path, status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("game 2 cannot be read: holds a value out of range"), std::string::npos)
        << out;
    EXPECT_NE(out.find("game 3 cannot be read"), std::string::npos) << out;
    // Neither the near-2^63 credit, nor the huge stake, nor a negative credit after may appear in
    // either format; the good game's credit after must appear.
    EXPECT_EQ(out.find("9223372036854775"), std::string::npos) << out;
    EXPECT_EQ(out.find("1817509888"), std::string::npos) << out;
    EXPECT_EQ(out.find("after -"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"credit_after\":-"), std::string::npos) << out;
    EXPECT_NE(out.find(std::to_string(Played().CreditAfter())), std::string::npos) << out;
  }
  std::filesystem::remove_all(dir);
}

// The fuzzers start from what the game writes (tests/fuzz/seeds/, made by
// velquara-fuzz-seeds): each must still decode, or the fuzzers would start from nothing.
TEST(FuzzSeeds, EachDecodesAsTheGameWroteIt) {
  const std::filesystem::path seeds =
      std::filesystem::path(VELQUARA_SOURCE_DIR) / "tests/fuzz/seeds";
  // Runs one decoder over every file in the target's seed folder.
  const auto each = [&seeds](const char* target,
                             const std::function<bool(std::vector<std::uint8_t>&)>& decodes) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds / target)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      EXPECT_TRUE(decodes(bytes)) << entry.path();
      ++count;
    }
    // At least three seeds per target, so an emptied folder fails instead of passing with nothing
    // checked.
    EXPECT_GE(count, 3) << target;
  };
  each("state", [](auto& b) {
    GameState s;
    return DecodeState(b, s) == DecodeError::None;
  });
  each("game-log", [](auto& b) {
    GameLog l;
    return DecodeGameLog(b, l) == DecodeError::None;
  });
  each("settings", [](auto& b) {
    Settings s;
    return DecodeSettings(b, s) == DecodeError::None;
  });
}

}  // namespace
}  // namespace velquara
