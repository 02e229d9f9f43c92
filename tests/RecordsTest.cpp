#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Harness.h"
#include "KeptGames.h"
#include "WorkedPays.h"
#include "platform/store/MemoryStore.h"
#include "rules/ByteCodec.h"
#include "rules/Records.h"
#include "rules/Settings.h"
#include "tools/par/Sheet.h"

// The player's records: the figures from a small history, the words about the return, the
// time played, the screen and the tool that print them.
namespace velquara {
namespace {

using test::Harness;

// A game of the history: stake on `lines` at one a line, its pay, its free games and their
// pays, and the credit it began with.
GameLog Game(std::uint64_t number, int lines, std::int32_t pay, std::int64_t before = 1000) {
  GameLog g;
  g.number = number;
  g.time = 1'765'000'000'000 + static_cast<TimeStamp>(number) * 60'000;
  g.lines = static_cast<std::uint8_t>(lines);
  g.betPerLine = 1;
  g.stake = lines;
  g.creditBefore = before;
  g.game.pay = pay;
  return g;
}

GameLog WithFreeGames(GameLog g, std::uint32_t games, std::int64_t paid) {
  g.freeGames = games;
  g.freePaid = paid;
  return g;
}

// The gamble's cards: each the guess's row in kGuessKeys, the amount at stake and after.
GameLog Gambled(GameLog g, std::initializer_list<LoggedCard> cards) {
  for (const LoggedCard& c : cards) g.gamble[g.cards++] = c;
  g.gambleRisked = g.gamble[0].before;
  g.gambleReturned = g.gamble[g.cards - 1].after;
  return g;
}

TEST(Records, AreWorkedOutFromTheMetersAndTheHistory) {
  struct Case {
    const char* name;
    AccountingMeters meters;
    std::vector<GameLog> newestFirst;
    std::uint64_t historyGames;
    RecordGame biggestWin, mostFreeGames, bestGamble;
    std::int64_t gambleReturn, staked, returned;
    std::vector<CreditPoint> chart;
    Standing standing;
  };
  const GameLog one = Game(1, 20, 40);
  const GameLog free = WithFreeGames(Game(7, 10, 5, 500), 30, 600);
  // RED won 10 > 20, HEARTS won 20 > 80, then BLACK lost 80.
  const GameLog won = Gambled(Game(8, 5, 10, 2000), {{0, 1, 10, 20}, {2, 1, 20, 80}});
  const GameLog lost = Gambled(Game(9, 5, 10, 2000), {{0, 3, 10, 0}});
  const Case cases[] = {
      {"no game yet", {}, {}, 0, {}, {}, {}, 0, 0, 0, {}, Standing::NoGames},
      {"one game",
       {5000, 20, 40, 0, 0, 1, 0, 0},
       {one},
       1,
       {40, 1, one.time},
       {},
       {},
       0,
       20,
       40,
       {{1020, false}},
       Standing::Above},
      {"free games",
       {5000, 10, 605, 0, 0, 1, 30, 0},
       {free},
       1,
       {605, 7, free.time},
       {30, 7, free.time},
       {},
       0,
       10,
       605,
       {{1095, true}},
       Standing::Above},
      {"a gamble won and one lost, newest first",
       {5000, 10, 20, 20, 80, 2, 0, 3},
       {lost, won},
       2,
       {10, 8, won.time},
       {},
       {2, 8, won.time},
       80,
       30,
       100,
       {{2075, false}, {1995, false}},
       Standing::Above},
      {"a history shorter than the meters",
       {90000, 8000, 7000, 50, 60, 900, 120, 40},
       {Game(900, 20, 0), Game(899, 20, 100)},
       2,
       {100, 899, Game(899, 20, 100).time},
       {},
       {},
       0,
       40,
       100,
       {{1080, false}, {980, false}},
       Standing::Above},
  };
  for (const Case& c : cases) {
    const Records r = RecordsOf(c.meters, 75, c.newestFirst);
    EXPECT_EQ(r.games, c.meters.games) << c.name;
    EXPECT_EQ(r.freeGames, c.meters.freeGames) << c.name;
    EXPECT_EQ(r.gambles, c.meters.gambles) << c.name;
    EXPECT_EQ(r.secondsPlayed, 75u) << c.name;
    EXPECT_EQ(r.historyGames, c.historyGames) << c.name;
    EXPECT_EQ(r.biggestWin, c.biggestWin) << c.name;
    EXPECT_EQ(r.mostFreeGames, c.mostFreeGames) << c.name;
    EXPECT_EQ(r.bestGamble, c.bestGamble) << c.name;
    EXPECT_EQ(r.gambleReturn, c.gambleReturn) << c.name;
    EXPECT_EQ(r.staked, c.staked) << c.name;
    EXPECT_EQ(r.returned, c.returned) << c.name;
    EXPECT_EQ(r.chart, c.chart) << c.name;
    EXPECT_EQ(r.standing, c.standing) << c.name;
  }
}

// The band: a game's award spreads by the sheet's SD times its stake, the gamble's card by
// (multiplier - 1) times its amount squared, and the sheet's return is the stake-weighted mix.
TEST(Records, TheBandIsWhatChanceAllowsForTheStakesAndCards) {
  const GameLog a = Game(1, 20, 0), b = Game(2, 1, 0);
  const GameLog c = Gambled(Game(3, 1, 4), {{2, 1, 4, 16}});
  const Records r = RecordsOf({}, 0, std::vector<GameLog>{c, b, a});
  const SheetFigures& s20 = *SheetFor(20);
  const SheetFigures& s1 = *SheetFor(1);
  const double staked = 20 + 1 + 1 + 4;
  EXPECT_DOUBLE_EQ(r.sheetReturn, (s20.rtp * 20 + s1.rtp * 2 + 4) / staked);
  EXPECT_DOUBLE_EQ(r.playerReturn, (0 + 0 + 4 + 16) / staked);
  const double variance = s20.sd * s20.sd * 400 + 2 * s1.sd * s1.sd + 3 * 16;
  EXPECT_NEAR(r.spread, std::sqrt(variance) / staked, 1e-12);
  EXPECT_NEAR(r.high - r.sheetReturn, 2.5758293035489 * r.spread, 1e-9);
  EXPECT_EQ(r.low, 0.0);  // a return never goes below nothing
  EXPECT_EQ(SheetFor(2), nullptr);
}

TEST(Records, SayWhereTheReturnStandsInAPlayersWords) {
  struct Case {
    const char* name;
    double player, sheet, oneIn;
    std::uint64_t games;
    Standing standing;
    const char* where;
    const char* chance;
  };
  const Case cases[] = {
      {"above, inside the band", 1.55, 1.38, 5.2, 800, Standing::Above,
       "YOU ARE 12% ABOVE WHAT THE GAME PAYS BACK ON AVERAGE",
       "ONE PLAYER IN 5 WOULD BE THIS FAR ABOVE AFTER 800 GAMES"},
      {"below, inside the band", 1.20, 1.39, 3.4, 1, Standing::Below,
       "YOU ARE 14% BELOW WHAT THE GAME PAYS BACK ON AVERAGE",
       "ONE PLAYER IN 3 WOULD BE THIS FAR BELOW AFTER 1 GAME"},
      {"below, past the band", 0.60, 1.39, 0, 1000, Standing::Below,
       "YOU ARE 57% BELOW WHAT THE GAME PAYS BACK ON AVERAGE",
       "FEWER THAN ONE PLAYER IN 200 WOULD BE THIS FAR BELOW AFTER 1000 GAMES"},
      // A share of what the game pays back: never past all of it below, as points would be.
      {"far below", 0.09, 1.39, 3, 4, Standing::Below,
       "YOU ARE 94% BELOW WHAT THE GAME PAYS BACK ON AVERAGE",
       "ONE PLAYER IN 3 WOULD BE THIS FAR BELOW AFTER 4 GAMES"},
      {"far above", 5.00, 1.39, 0, 20, Standing::Above,
       "YOU ARE 260% ABOVE WHAT THE GAME PAYS BACK ON AVERAGE",
       "FEWER THAN ONE PLAYER IN 200 WOULD BE THIS FAR ABOVE AFTER 20 GAMES"},
      {"level", 1.386, 1.385, 2, 40, Standing::Level,
       "YOU ARE LEVEL WITH WHAT THE GAME PAYS BACK ON AVERAGE",
       "HALF OF ALL PLAYERS WOULD BE ABOVE IT AFTER 40 GAMES"},
      {"no games", 0, 0, 0, 0, Standing::NoGames, "NO GAME IN THE HISTORY YET",
       "YOUR RETURN SHOWS HERE ONCE YOU HAVE PLAYED"},
  };
  for (const Case& c : cases) {
    Records r;
    r.playerReturn = c.player;
    r.sheetReturn = c.sheet;
    r.oneIn = c.oneIn;
    r.historyGames = c.games;
    r.standing = c.standing;
    const ReturnWords w = DescribeReturn(r);
    EXPECT_EQ(w.where, c.where) << c.name;
    EXPECT_EQ(w.chance, c.chance) << c.name;
  }
  // Worked from a history: one game at 20 lines that paid nothing is all of the sheet's return
  // below it, which a single game's spread (9.74 stakes) puts well inside the band.
  const Records r = RecordsOf({}, 0, std::vector<GameLog>{Game(1, 20, 0)});
  EXPECT_EQ(r.standing, Standing::Below);
  EXPECT_NEAR(r.oneIn, 1 / (0.5 * std::erfc(r.sheetReturn / r.spread / std::sqrt(2.0))), 1e-9);
  EXPECT_EQ(DescribeReturn(r).where, "YOU ARE 100% BELOW WHAT THE GAME PAYS BACK ON AVERAGE");
  EXPECT_EQ(DescribeReturn(r).chance, "ONE PLAYER IN 2 WOULD BE THIS FAR BELOW AFTER 1 GAME");
}

// The game never values the pay sheet as it runs: its table must be what the sheet gives.
TEST(Records, TheSheetFiguresAreThePaySheets) {
  const std::vector<par::Sheet> sheets = par::ComputeSheets();
  ASSERT_EQ(sheets.size(), kSheetFigures.size());
  const auto printed = [](double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", x);  // as velquara-par --json prints it
    return std::string(text);
  };
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(kSheetFigures[i].lines, sheets[i].lines);
    EXPECT_EQ(printed(kSheetFigures[i].rtp), printed(sheets[i].rtpTotal)) << sheets[i].lines;
    EXPECT_EQ(printed(kSheetFigures[i].sd), printed(sheets[i].sdWithFreeGames)) << sheets[i].lines;
  }
}

TEST(PlayClock, CountsWhileAGameIsInPlayOrThePlayerPresses) {
  PlayClock clock;
  EXPECT_EQ(clock.Step(0, true), 0u);  // the first step only starts the count
  std::uint32_t seconds = 0;
  for (std::int64_t t = 100; t <= 2000; t += 100) seconds += clock.Step(t, true);
  EXPECT_EQ(seconds, 2u);
  // At rest with no press: nothing.
  for (std::int64_t t = 2100; t <= 5000; t += 100) seconds += clock.Step(t, false);
  EXPECT_EQ(seconds, 2u);
  // A press counts the ten seconds after it, and no more: here 9.9 s of whole frames, the
  // tenths carried on.
  clock.Pressed(5000);
  for (std::int64_t t = 5100; t <= 30000; t += 100) seconds += clock.Step(t, false);
  EXPECT_EQ(seconds, 11u);
  // A machine asleep for an hour adds a quarter of a second, not the hour.
  seconds += clock.Step(30000 + 3'600'000, true);
  for (std::int64_t t = 3'630'100; t <= 3'631'000; t += 100) seconds += clock.Step(t, true);
  EXPECT_EQ(seconds, 13u);
  EXPECT_EQ(AddSecondsPlayed(kMostSecondsPlayed - 1, 5), kMostSecondsPlayed);
  EXPECT_EQ(AddSecondsPlayed(10, 5), 15u);
  EXPECT_EQ(DescribeSeconds(3725), "1 HOUR 02 MINUTES");
  EXPECT_EQ(DescribeSeconds(61), "1 MINUTE 01 SECONDS");
  EXPECT_EQ(DescribeSeconds(0), "0 SECONDS");
}

// Version 3 of the settings keeps the time played; a version 2 record still decodes with none.
TEST(Settings, KeepTheTimePlayedAndTheSecondVersionStillDecodes) {
  Settings want{50, WindowMode{false, 1024, 768}, 70, true, 50, 1000};
  want.secondsPlayed = 98765;
  Settings got;
  ASSERT_EQ(DecodeSettings(EncodeSettings(want), got), DecodeError::None);
  EXPECT_EQ(got, want);
  want.secondsPlayed = kMostSecondsPlayed + 1;
  EXPECT_EQ(DecodeSettings(EncodeSettings(want), got), DecodeError::OutOfRange);

  // As version 2 wrote them: the fields of version 1 and autoplay's choices.
  std::vector<std::uint8_t> second{'V', 'Q', 'S', 'T', 2, 0, 50, 0};
  for (std::uint32_t v : {1024u, 768u}) {
    for (int b = 0; b < 4; ++b) second.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  }
  second.insert(second.end(), {70, 1, 50, 0, 0xe8, 0x03, 0, 0, 0, 0, 0, 0});
  const std::uint32_t crc = bytes::Crc32(second);
  for (int b = 0; b < 4; ++b) second.push_back(static_cast<std::uint8_t>(crc >> (8 * b)));
  ASSERT_EQ(DecodeSettings(second, got), DecodeError::None);
  EXPECT_EQ(got, (Settings{50, WindowMode{false, 1024, 768}, 70, true, 50, 1000}));
  EXPECT_EQ(got.secondsPlayed, 0u);
}

// The screen opens from the menu by its key and by N, shows the records worked out then, and
// closes with its CLOSE key or Escape, back to the menu.
TEST(RecordsScreen, OpensFromTheMenuAndClosesBackToIt) {
  MemoryStore store;
  Harness h(test::Kept(store));
  h.Press(ControlId::Command1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Play(ControlId::cmdSpin, test::kNothing.stops);
  h.Press(ControlId::cmdMenu);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdRecords));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdRecordsClose));
  h.Press(ControlId::cmdRecords);
  EXPECT_TRUE(h.game.aids().records);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdRecordsClose));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdRecords));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdCloseMenu));
  const Records& r = h.game.records();
  EXPECT_EQ(r.games, 2u);
  EXPECT_EQ(r.historyGames, 2u);
  EXPECT_EQ(r.biggestWin.amount, test::kThreeKingsOnTenLines.pay);
  EXPECT_EQ(r.biggestWin.number, 1u);
  ASSERT_EQ(r.chart.size(), 2u);
  EXPECT_EQ(r.chart.back().credit, h.game.State().Credits + h.game.State().Win);
  EXPECT_GT(h.game.settings().secondsPlayed, 0u);
  EXPECT_EQ(r.secondsPlayed, h.game.settings().secondsPlayed);

  h.Press(ControlId::cmdRecordsClose);
  EXPECT_FALSE(h.game.aids().records);
  EXPECT_TRUE(h.game.State().MenuShown);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdCloseMenu));

  h.Host().window.QueueKey({Key::N, false, false});
  h.Frames(1);
  EXPECT_TRUE(h.game.aids().records);
  h.Host().window.QueueKey({Key::Escape, false, false});
  h.Frames(1);
  EXPECT_FALSE(h.game.aids().records);
  EXPECT_TRUE(h.game.State().MenuShown);
  // N on the reels does nothing.
  h.Press(ControlId::cmdCloseMenu);
  h.Host().window.QueueKey({Key::N, false, false});
  h.Frames(1);
  EXPECT_FALSE(h.game.aids().records);
}

// Reading the history again counts only when it gives other records or recalled games: the
// view composes those screens again by that count alone.
TEST(RecordsScreen, TheHistoryReadCountsOnlyWhatChanged) {
  MemoryStore store;
  Harness h(test::Kept(store));
  h.Press(ControlId::Command1);
  h.Play(ControlId::cmdSpin, test::kNothing.stops);
  const std::uint64_t start = h.game.historyRead();
  // Opens a screen of the menu and closes it again: what the history read has come to.
  const auto open = [&](ControlId screen, ControlId close) {
    h.Press(ControlId::cmdMenu);
    h.Press(screen);
    h.Press(close);
    h.Press(ControlId::cmdCloseMenu);
    return h.game.historyRead();
  };
  const auto records = [&] { return open(ControlId::cmdRecords, ControlId::cmdRecordsClose); };
  const auto recall = [&] { return open(ControlId::cmdRecall, ControlId::cmdRecallClose); };
  EXPECT_EQ(records(), start + 1);
  EXPECT_EQ(records(), start + 1);  // the same records
  EXPECT_EQ(recall(), start + 2);
  EXPECT_EQ(recall(), start + 2);  // the same games
  h.Play(ControlId::cmdSpin, test::kNothing.stops);
  EXPECT_EQ(records(), start + 3);
  EXPECT_EQ(recall(), start + 4);
}

// The time played is counted while a game plays, kept with the settings and comes back.
TEST(RecordsScreen, TheTimePlayedIsKeptAndComesBack) {
  MemoryStore store;
  std::uint32_t played = 0;
  {
    Harness h(test::Kept(store));
    h.Press(ControlId::Command1);
    for (int i = 0; i < 5; ++i) h.Play(ControlId::cmdSpin, test::kNothing.stops);
    const std::uint32_t playing = h.game.settings().secondsPlayed;
    EXPECT_GE(playing, 5u);
    h.Frames(60 * 20);  // left standing: counts to ten seconds after the last press, no more
    played = h.game.settings().secondsPlayed;
    EXPECT_LE(played - playing, 10u);
    EXPECT_GT(played, playing);
    h.Play(ControlId::cmdSpin, test::kNothing.stops);  // a commit takes it along
    played = h.game.settings().secondsPlayed;
  }
  Settings kept;
  ASSERT_EQ(DecodeSettings(store.Load()->settings, kept), DecodeError::None);
  EXPECT_EQ(kept.secondsPlayed, played);
  Harness back(test::Kept(store));
  EXPECT_EQ(back.game.settings().secondsPlayed, played);
}

// velquara-recall --records prints what the screen shows, worked out by the same routine.
TEST(RecallTool, PrintsTheRecords) {
  const test::TempDir dir;
  const std::string store = dir / "velquara.db";
  ASSERT_EQ(test::PlayInto(store, test::TwoGames()), 0);

  int status = 0;
  const std::string json = test::RunCommand(
      std::string(VELQUARA_RECALL_EXE) + " --records --json --store " + store, status);
  EXPECT_EQ(status, 0) << json;
  ASSERT_EQ(test::Lines(json).size(), 1u) << json;
  for (const char* want :
       {"\"games\":2,", "\"history_games\":2,", "\"biggest_win\":{\"amount\":10,\"game\":1,",
        "\"most_free_games\":{}", "\"staked\":30,", "\"returned\":10,",
        "\"credit_after\":[5000,4980]", "\"won_free_games\":[]", "\"standing\":\"below\"",
        "\"where\":\"YOU ARE "}) {
    EXPECT_NE(json.find(want), std::string::npos) << want << "\n" << json;
  }

  const std::string text =
      test::RunCommand(std::string(VELQUARA_RECALL_EXE) + " --records --store " + store, status);
  EXPECT_EQ(status, 0) << text;
  for (const char* want : {"  games            2\n", "the last 2 games it keeps:\n",
                           "  biggest win      10, game 1 at ", "  most free games  none yet\n",
                           "would be this far below after 2 games.\n", "    5000 4980\n"}) {
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  }

  // An empty store: no games, said so, and the tool still succeeds.
  const std::string empty = dir / "empty.db";
  test::PlayInto(empty, "frames 1\n");
  const std::string none = test::RunCommand(
      std::string(VELQUARA_RECALL_EXE) + " --records --json --store " + empty, status);
  EXPECT_EQ(status, 0) << none;
  EXPECT_NE(none.find("\"standing\":\"no_games\""), std::string::npos) << none;
}

}  // namespace
}  // namespace velquara
