#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <vector>

#include "Harness.h"
#include "KeptGames.h"
#include "WorkedPays.h"
#include "display/View.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/NullDrawing.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/NullStore.h"
#include "rules/ControlSets.h"
#include "rules/GameLogCodec.h"
#include "rules/Settings.h"
#include "rules/StateCodec.h"

// The game's log as the history keeps it, the settings beside the game, and games brought
// back from the middle of their free games and gambles.
namespace velquara {
namespace {

using test::Harness;
using test::Kept;

std::vector<GameLog> History(MemoryStore& store) {
  std::vector<GameLog> out;
  for (const GameRecord& r : store.Recall(kHistoryKept)) {
    GameLog log;
    EXPECT_EQ(DecodeGameLog(r.record, log), DecodeError::None) << "game " << r.number;
    EXPECT_EQ(static_cast<std::int64_t>(log.number), r.number);
    EXPECT_EQ(log.time, r.time);
    out.push_back(log);
  }
  return out;
}

// Credit, then a won game on ten lines at 5 a line, gambled on red against a heart (won);
// the guess waits for the next frame.
void WinAndGuessRed(Harness& h) {
  h.Click(ControlId::Command1);
  h.Click(ControlId::cmdBet5);
  h.Frames(1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Click(ControlId::cmdDouble);
  h.Frames(1);
  h.session.ForceCard(1);
  h.Click(ControlId::cmdRed);
}

// ... then on spades against a heart (lost).
void PlayAndGamble(Harness& h) {
  WinAndGuessRed(h);
  h.Settle();
  h.session.ForceCard(1);
  h.Click(ControlId::CmdSpades);
  h.Settle();
}

TEST(GameLog, AGameIsWrittenDownWithItsStakeStopsPayAndGamble) {
  MemoryStore store;
  Harness h(Kept(store));
  PlayAndGamble(h);
  const GameState& s = h.game.State();
  const GameLog& log = s.Log;
  const std::int64_t pay = test::kThreeKingsOnTenLines.pay * 5;

  EXPECT_EQ(log.number, 1u);
  EXPECT_EQ(log.lines, 10);
  EXPECT_EQ(log.betPerLine, 5);
  EXPECT_EQ(log.stake, 50);
  EXPECT_EQ(log.creditBefore, kCreditIn);
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(log.game.stops(r),
              test::kThreeKingsOnTenLines.stops[static_cast<std::size_t>(r - 1)]);
  }
  EXPECT_EQ(log.game.pay, pay);
  EXPECT_EQ(log.freeGames, 0u);
  ASSERT_EQ(log.cards, 2);
  EXPECT_EQ(log.gamble[0],
            (LoggedCard{0, 1, static_cast<std::int32_t>(pay), static_cast<std::int32_t>(2 * pay)}));
  EXPECT_EQ(log.gamble[1], (LoggedCard{5, 1, static_cast<std::int32_t>(2 * pay), 0}));
  EXPECT_EQ(log.gambleRisked, pay);
  EXPECT_EQ(log.gambleReturned, 0);
  EXPECT_EQ(log.CreditAfter(), std::int64_t{s.Credits} + s.Win);

  // The history holds the game as it stands, under its number.
  const std::vector<GameLog> history = History(store);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0], log);
}

TEST(GameLog, FreeGamesAreWrittenDownEachWithItsStopsAndPay) {
  MemoryStore store;
  Harness h(Kept(store));
  h.Click(ControlId::Command1);
  h.Frames(1);
  h.Play(ControlId::cmd1Line, test::kThreePyramidsOnOneLine.stops);
  const GameState& s = h.game.State();
  const GameLog& log = s.Log;
  EXPECT_EQ(log.game.pay, test::kThreePyramidsOnOneLine.pay);
  EXPECT_GE(log.freeGames, 15u);
  EXPECT_EQ(log.freeGames, s.Meters.freeGames);
  EXPECT_EQ(log.freePaid, s.FeatureWon);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < log.FreeGamesListed(); ++i) {
    const LoggedSpin& spin = log.free[i];
    ReelStops stops{};
    for (int r = 1; r <= 5; ++r) stops[static_cast<std::size_t>(r - 1)] = spin.stops(r);
    // Each free game's pay is its stops' value at triple stakes.
    EXPECT_EQ(spin.pay, Evaluate(stops, 1, 3, 3).pay) << "free game " << i + 1;
    sum += spin.pay;
  }
  EXPECT_EQ(sum, log.freePaid);
  EXPECT_EQ(log.CreditAfter(), std::int64_t{s.Credits} + s.Win);
  EXPECT_EQ(History(store).at(0), log);
}

TEST(GameLog, TheHistoryKeepsEachGameOnceNewestFirst) {
  MemoryStore store;
  Harness h(Kept(store));
  h.Click(ControlId::Command1);
  h.Frames(1);
  for (int i = 0; i < 12; ++i) h.Play(ControlId::cmdSpin, test::kNothing.stops);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  const std::vector<GameLog> history = History(store);
  ASSERT_EQ(history.size(), 13u);
  EXPECT_EQ(history[0], h.game.State().Log);
  for (std::size_t i = 0; i < history.size(); ++i) {
    EXPECT_EQ(history[i].number, 13 - i);
    if (i > 0) {
      EXPECT_EQ(history[i].CreditAfter(), history[i - 1].creditBefore) << i;
    }
  }
}

TEST(GameLogCodec, RoundTripsAndRefusesWhatIsNotALog) {
  GameLog log;
  log.number = 7;
  log.time = 1'765'000'000'000;
  log.lines = 20;
  log.betPerLine = 2;
  log.stake = 40;
  log.creditBefore = 5000;
  // Three pyramids, and as many again in every free game: each re-triggers.
  const auto& pyramids = test::kThreePyramidsOnOneLine.stops;
  for (int r = 1; r <= 5; ++r) log.game.stops(r) = static_cast<std::uint8_t>(pyramids[r - 1u]);
  log.game.pay = static_cast<std::int32_t>(Revalue(log, log.game, false).value.pay);
  log.freeGames = 70;  // more than are written down
  for (std::size_t i = 0; i < kLoggedFreeGames; ++i) {
    log.free[i] = log.game;
    log.free[i].pay = static_cast<std::int32_t>(Revalue(log, log.free[i], true).value.pay);
    log.freePaid += log.free[i].pay;
  }
  log.freePaid += 10 * log.free[0].pay;  // the ten past the list
  log.cards = 1;
  log.gamble[0] = {3, 2, 10, 40};
  const std::vector<std::uint8_t> bytes = EncodeGameLog(log);
  GameLog back;
  ASSERT_EQ(DecodeGameLog(bytes, back), DecodeError::None);
  EXPECT_EQ(back, log);

  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_NE(DecodeGameLog(cut, back), DecodeError::None) << n;
  }
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::vector<std::uint8_t> flipped = bytes;
    flipped[bit / 8] = static_cast<std::uint8_t>(flipped[bit / 8] ^ (1u << (bit % 8)));
    EXPECT_NE(DecodeGameLog(flipped, back), DecodeError::None) << bit;
  }
  GameLog bad = log;
  bad.game.stops(3) = 25;  // off the strip
  EXPECT_EQ(DecodeGameLog(EncodeGameLog(bad), back), DecodeError::OutOfRange);
}

// A state written before the game kept its log still comes back, with no log.
TEST(StateCodec, TheFirstVersionStillDecodes) {
  std::ifstream in(VELQUARA_SOURCE_DIR "/tests/store/state-v1.bin", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 495u);
  GameState s;
  ASSERT_EQ(DecodeState(bytes, s), DecodeError::None);
  EXPECT_EQ(s.Credits, 4990);
  EXPECT_EQ(s.Win, 375);
  EXPECT_EQ(s.GambleWin, 750);
  EXPECT_TRUE(s.GambleShown);
  EXPECT_EQ(s.CardShown, 2);
  EXPECT_EQ(s.Log, GameLog{});
  EXPECT_FALSE(s.RecallShown);
}

TEST(Settings, RoundTripAndRefuseWhatIsOutOfRange) {
  const Settings want{50, WindowMode{false, 1024, 768}, 70, true, 50, 1000};
  Settings got;
  ASSERT_EQ(DecodeSettings(EncodeSettings(want), got), DecodeError::None);
  EXPECT_EQ(got, want);
  struct Case {
    const char* name;
    Settings settings;
  };
  for (const Case& c : {Case{"volume off its steps", {30, {}, 55, false}},
                        Case{"reel speed 0", {0, {}, 100, false}},
                        Case{"half a size", {30, {false, 800, 0}, 100, false}},
                        Case{"a huge window", {30, {false, 1 << 20, 600}, 100, false}},
                        Case{"autoplay games not offered", {30, {}, 100, false, 7, 0}},
                        Case{"autoplay limit not offered", {30, {}, 100, false, 10, 5}}}) {
    EXPECT_EQ(DecodeSettings(EncodeSettings(c.settings), got), DecodeError::OutOfRange) << c.name;
  }
  EXPECT_EQ(DecodeSettings({}, got), DecodeError::TooShort);
  // As the first version wrote them, before autoplay's choices were kept: they take their
  // defaults.
  const std::vector<std::uint8_t> first{0x56, 0x51, 0x53, 0x54, 0x01, 0x00, 0x32, 0x00,
                                        0x84, 0x03, 0x00, 0x00, 0xa3, 0x02, 0x00, 0x00,
                                        0x46, 0x01, 0xdb, 0xa1, 0x9e, 0x52};
  ASSERT_EQ(DecodeSettings(first, got), DecodeError::None);
  EXPECT_EQ(got, (Settings{50, WindowMode{false, 900, 675}, 70, true, 10, 0}));
}

// The window's mode, the reel speed and autoplay's choices come back on the next start.
TEST(Settings, AreKeptAndComeBack) {
  MemoryStore store;
  {
    Harness first(Kept(store));
    first.Frames(1);
    first.Window().QueueWindowMode(WindowMode{false, 1000, 750});
    first.Frames(60);  // a window change is kept once it has rested
    first.Click(ControlId::cmdMenu);
    first.Click(ControlId::cmdReelSpeed);
    first.Click(ControlId::cmdRS1);
    first.Click(ControlId::cmdCloseMenu);
    first.Frames(2);
    first.Click(ControlId::cmdAutoplay);
    first.Click(ControlId::cmdAuto50);
    first.Click(ControlId::cmdAutoLimit1000);
    first.Click(ControlId::cmdAutoClose);
    first.Frames(60);
  }
  Settings kept;
  ASSERT_EQ(DecodeSettings(store.Load()->settings, kept), DecodeError::None);
  EXPECT_EQ(kept.window, (WindowMode{false, 1000, 750}));
  EXPECT_EQ(kept.reelSpeed, 70);
  EXPECT_EQ(kept.autoplayGames, 50);
  EXPECT_EQ(kept.autoplayLimit, 1000);
  Harness back(Kept(store));
  EXPECT_EQ(back.game.settings().window, (WindowMode{false, 1000, 750}));
  EXPECT_EQ(back.game.State().ReelSpeed, 70);
  EXPECT_EQ(back.game.aids().autoplayGames, 50);
  EXPECT_EQ(back.game.aids().autoplayLimit, 1000);
}

// Free games cut off at many frames: the one in flight lands on the stops it had drawn,
// every owed free game is played, and nothing is paid twice.
TEST(Keeping, InterruptedFreeGamesAreAllPlayedAndPaidOnce) {
  for (int cut = 5; cut < 900; cut += 37) {
    MemoryStore store;
    GameState before;
    {
      Harness first(Kept(store));
      first.Click(ControlId::Command1);
      first.Frames(1);
      first.session.ForceStops(test::kThreePyramidsOnOneLine.stops);
      first.Click(ControlId::cmd1Line);
      first.Frames(static_cast<std::uint64_t>(cut));
      before = first.game.State();
    }
    Harness back(Kept(store, 1000 + static_cast<std::uint64_t>(cut)));
    back.Settle();
    const GameState& s = back.game.State();
    const GameLog& log = s.Log;
    EXPECT_EQ(log.number, 1u) << "cut at " << cut;
    // Fifteen a trigger; the free game that wins more is played on top of them.
    ASSERT_LE(log.freeGames, kLoggedFreeGames) << "cut at " << cut;
    std::uint32_t triggers = 1;
    for (std::size_t i = 0; i < log.freeGames; ++i) {
      ReelStops stops{};
      for (int r = 1; r <= 5; ++r) stops[static_cast<std::size_t>(r - 1)] = log.free[i].stops(r);
      if (Evaluate(stops, 1, 3, 3).pyramids >= 3) ++triggers;
    }
    EXPECT_EQ(log.freeGames, 15 * triggers + triggers - 1) << "cut at " << cut;
    EXPECT_EQ(s.Meters.freeGames, log.freeGames) << "cut at " << cut;
    EXPECT_EQ(log.game.pay + log.freePaid, std::int64_t{s.Win}) << "cut at " << cut;
    EXPECT_EQ(std::int64_t{s.Credits} + s.Win, log.CreditAfter()) << "cut at " << cut;
    EXPECT_EQ(std::uint64_t(s.Credits) + std::uint64_t(s.Win),
              s.Meters.creditIn - s.Meters.staked + s.Meters.won - s.Meters.gambleRisked +
                  s.Meters.gambleReturned)
        << "cut at " << cut;
    // The free game under way at the cut was played on the stops it had drawn.
    if (before.FeatureActive && before.Log.freeGames < kLoggedFreeGames) {
      for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(log.free[before.Log.freeGames].stops(r), before.ReelRand(r))
            << "cut at " << cut << ", reel " << r;
      }
    }
  }
}

// A gamble cut off after each of its cards finishes with the same outcome.
TEST(Keeping, AnInterruptedGambleEndsAsItWouldHave) {
  MemoryStore whole;
  Harness reference(Kept(whole));
  PlayAndGamble(reference);
  const GameState want = reference.game.State();

  for (int cut = 1; cut < 160; cut += 7) {  // from the frame that took the guess
    MemoryStore store;
    {
      Harness first(Kept(store));
      WinAndGuessRed(first);
      first.Frames(static_cast<std::uint64_t>(cut));
    }
    Harness back(Kept(store, 77));
    back.Settle();
    if (back.game.State().GambleShown) {
      back.session.ForceCard(1);
      back.Click(ControlId::CmdSpades);
      back.Settle();
    } else {
      back.Click(ControlId::cmdDouble);  // the gamble ended: a second one is refused
      back.Frames(1);
    }
    const GameState& got = back.game.State();
    EXPECT_EQ(got.Log, want.Log) << "cut at " << cut;
    EXPECT_EQ(got.Credits, want.Credits) << "cut at " << cut;
    EXPECT_EQ(got.Win, want.Win) << "cut at " << cut;
    EXPECT_EQ(got.Meters, want.Meters) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace velquara

namespace velquara {
namespace {

// The recall screen from the menu: its key sits beside the menu's, it pages through the
// kept games newest first and through a game's free games, and stops at the ends.
TEST(RecallScreen, PagesThroughTheKeptGamesAndTheirFreeGames) {
  MemoryStore store;
  test::Harness h(Kept(store));
  h.Click(ControlId::Command1);
  h.Frames(1);
  h.Play(ControlId::cmd1Line, test::kThreePyramidsOnOneLine.stops);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Press(ControlId::cmdMenu);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdRecall));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdRecallClose));

  h.Press(ControlId::cmdRecall);
  const GameState& s = h.game.State();
  ASSERT_TRUE(s.RecallShown);
  ASSERT_EQ(h.game.recalled().size(), 2u);
  EXPECT_EQ(h.game.recalled()[0], s.Log);
  for (ControlId id : kRecallKeys) EXPECT_TRUE(h.Window().Visible(id));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdRecall));
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdPayTable));

  h.Press(ControlId::cmdRecallNewer);  // already the newest
  EXPECT_EQ(s.RecallGame, 0);
  h.Press(ControlId::cmdRecallSpinOn);  // the latest game won no free games
  EXPECT_EQ(s.RecallSpin, 0);
  h.Press(ControlId::cmdRecallOlder);
  EXPECT_EQ(s.RecallGame, 1);
  h.Press(ControlId::cmdRecallOlder);  // no older game
  EXPECT_EQ(s.RecallGame, 1);
  const std::size_t spins = 1 + h.game.recalled()[1].FreeGamesListed();
  for (std::size_t i = 0; i < spins + 2; ++i) h.Press(ControlId::cmdRecallSpinOn);
  EXPECT_EQ(s.RecallSpin, spins - 1);
  h.Press(ControlId::cmdRecallSpinBack);
  EXPECT_EQ(s.RecallSpin, spins - 2);
  h.Press(ControlId::cmdRecallNewer);
  EXPECT_EQ(s.RecallGame, 0);
  EXPECT_EQ(s.RecallSpin, 0);

  h.Press(ControlId::cmdRecallClose);
  EXPECT_FALSE(s.RecallShown);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdRecall));  // back on the menu
}

// A game kept while the recall screen is open comes back to the same screen with the same
// games listed, paging as before: kept as the window closes, or as a setting rests.
TEST(RecallScreen, ComesBackWithItsGamesWhenKeptOpen) {
  struct Case {
    const char* name;
    void (*keep)(Harness&);
  };
  const Case cases[] = {
      {"the window closed",
       [](Harness& h) {
         h.Window().QueueQuit();
         EXPECT_THROW(h.Frames(1), GameEnded);
       }},
      {"a window change rested",
       [](Harness& h) {
         h.Window().QueueWindowMode(WindowMode{false, 1000, 750});
         h.Frames(60);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    std::vector<GameLog> shown;
    {
      Harness first(Kept(store));
      first.Click(ControlId::Command1);
      first.Frames(1);
      first.Play(ControlId::cmd1Line, test::kThreePyramidsOnOneLine.stops);
      first.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
      first.Play(ControlId::cmd5Lines, test::kThreeKingsOnTenLines.stops);
      first.Press(ControlId::cmdMenu);
      first.Press(ControlId::cmdRecall);
      first.Press(ControlId::cmdRecallOlder);
      ASSERT_EQ(first.game.State().RecallGame, 1);
      shown = first.game.recalled();
      ASSERT_EQ(shown.size(), 3u);
      c.keep(first);
    }
    Harness back(Kept(store));
    const GameState& s = back.game.State();
    ASSERT_TRUE(s.RecallShown);
    EXPECT_EQ(s.RecallGame, 1);
    EXPECT_EQ(back.game.recalled(), shown);
    for (ControlId id : kRecallKeys) EXPECT_TRUE(back.Window().Visible(id));
    back.Frames(1);
    back.Press(ControlId::cmdRecallOlder);
    EXPECT_EQ(s.RecallGame, 2);
    back.Press(ControlId::cmdRecallOlder);  // no older game
    EXPECT_EQ(s.RecallGame, 2);
    back.Press(ControlId::cmdRecallNewer);
    back.Press(ControlId::cmdRecallNewer);
    EXPECT_EQ(s.RecallGame, 0);
  }
}

// A store that stops keeping is said once, on screen and to the host, until it keeps again.
TEST(Keeping, AStoreThatFailsIsSaidOnceAndUntilItKeepsAgain) {
  MemoryStore store;
  test::Harness h(Kept(store));
  std::vector<std::string> told;
  h.game.SetTeller([&told](const std::string& news) { told.push_back(news); });
  store.FailNextCommits(MemoryStore::kAlways);
  for (int i = 0; i < 3; ++i) {
    h.Click(ControlId::Command1);
    h.Frames(1);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], store.LastError());
  EXPECT_EQ(h.game.keeping().detail, store.LastError());
  store.FailNextCommits(0);
  h.Click(ControlId::Command1);
  h.Frames(1);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("kept again"), std::string::npos) << told[1];
  EXPECT_TRUE(h.game.keeping().detail.empty());
  EXPECT_EQ(store.Load()->meters.creditIn, 4u * kCreditIn);
}

// A game that was told to keep itself, given a store that cannot, says so on screen.
TEST(Keeping, AStoreThatNeverKeepsIsSaidOnScreenWhenKeepingWasExpected) {
  for (const bool expected : {false, true}) {
    HeadlessPlatform host(1, kControls, kTimers);
    NullStore store("cannot create /nowhere: Permission denied");
    SilentCues cues;
    Form1 game(host.View(host.drawing, store), cues);
    if (expected) game.ExpectKeeping();
    game.StartUp();
    // Tools and tests that keep nothing on purpose are not told.
    EXPECT_EQ(game.keeping().detail, expected ? "cannot create /nowhere: Permission denied" : "");
  }
}

// A record's credit before is split by the game before it into the credit meter the player
// saw and the win the play key took in, only where the two records follow each other.
TEST(CreditSeen, IsTheSumLessWhatTheGameBeforeLeftOnTheWinMeter) {
  GameLog before;
  before.number = 4;
  before.stake = 20;
  before.creditBefore = 1000;
  before.game.pay = 40;  // credit 980 and win 40 after it
  GameLog game;
  game.number = 5;
  game.stake = 20;
  game.creditBefore = 1020;
  struct Case {
    const char* name;
    void (*change)(GameLog& before, GameLog& game);
    CreditSeen want;
  };
  const Case cases[] = {
      {"a win left", [](GameLog&, GameLog&) {}, {980, 40}},
      {"credit put in between", [](GameLog&, GameLog& g) { g.creditBefore += 5000; }, {5980, 40}},
      {"a win that paid for the stake",
       [](GameLog& b, GameLog& g) {
         b.creditBefore = 20;
         g.creditBefore = 40;
       },
       {0, 40}},
      {"the win lost in the gamble",
       [](GameLog& b, GameLog& g) {
         b.gambleRisked = 40;
         g.creditBefore = 980;
       },
       {980, 0}},
      {"the win doubled and taken",
       [](GameLog& b, GameLog& g) {
         b.gambleRisked = 40;
         b.gambleReturned = 80;
         g.creditBefore = 1060;
       },
       {980, 80}},
      {"nothing won",
       [](GameLog& b, GameLog& g) {
         b.game.pay = 0;
         g.creditBefore = 980;
       },
       {980, 0}},
      // The credit meter was full: what it could not take stayed on the win meter.
      {"a win the full meter left",
       [](GameLog& b, GameLog& g) {
         b.creditBefore = std::int64_t{kMeterMax} + 100;
         g.creditBefore = b.CreditAfter();
       },
       {std::int64_t{kMeterMax} - 20, 140}},
      {"a game between them not read", [](GameLog& b, GameLog&) { b.number = 3; }, {1020, 0}},
      {"no game before", [](GameLog& b, GameLog&) { b.number = 0; }, {1020, 0}},
      // A game that came back without its win: the records disagree, and the sum stands.
      {"less credit than the game before left",
       [](GameLog&, GameLog& g) { g.creditBefore = 1000; },
       {1000, 0}},
  };
  for (const Case& c : cases) {
    GameLog b = before, g = game;
    c.change(b, g);
    const CreditSeen seen = SeenBefore(g, b.number == 0 ? nullptr : &b);
    EXPECT_EQ(seen, c.want) << c.name << ": " << seen.credit << " + " << seen.winTakenIn;
  }
}

// The words a screen draws, wherever it draws them.
class Words final : public NullDrawing {
 public:
  std::vector<std::string> said;
  void DrawText(int, int, std::string_view text, const TextStyle&) override {
    said.emplace_back(text);
  }
  bool Says(std::string_view text) const {
    return std::find(said.begin(), said.end(), text) != said.end();
  }
};

// Every game's credit before, on the recall screen, is the CREDIT meter as its play key was
// pressed, with the win the key took in beside it: after wins left, lost, doubled and taken,
// and credit put in; the oldest game shown is told apart by the one read after it.
TEST(RecallScreen, TheCreditBeforeIsTheMeterThePlayerSaw) {
  MemoryStore store;
  Harness h(Kept(store));
  struct Seen {
    std::int32_t credit, win;
  };
  std::vector<Seen> seen{{0, 0}};  // by game number
  const auto play = [&h, &seen](const test::WorkedPay& stops) {
    seen.push_back({h.game.State().Credits, h.game.State().Win});
    h.Play(stops.lines == 10 ? ControlId::cmd10Lines : ControlId::cmdSpin, stops.stops);
  };
  const auto gamble = [&h](int card) {
    h.Click(ControlId::cmdDouble);
    h.Frames(1);
    h.session.ForceCard(card);
    h.Click(ControlId::cmdRed);
    h.Settle();
  };
  const test::WorkedPay& kings = test::kThreeKingsOnTenLines;  // pays 10 at 1 a line
  h.Click(ControlId::Command1);
  h.Frames(1);
  play(test::kNothing);
  play(kings);
  play(kings);
  gamble(3);  // a club: the win is lost
  play(test::kNothing);
  h.Click(ControlId::Command1);
  h.Frames(1);
  play(kings);
  gamble(1);  // a heart: doubled
  h.Click(ControlId::cmdTakeWin);
  h.Settle();
  for (int i = 0; i < 7; ++i) play(i == 1 ? test::kNothing : kings);
  ASSERT_EQ(seen.size(), 13u);
  ASSERT_EQ(seen[3].win, 10);  // the oldest game shown took in the win of the one before
  ASSERT_EQ(seen[6].win, 20);

  h.Press(ControlId::cmdMenu);
  h.Press(ControlId::cmdRecall);
  const std::vector<GameLog>& games = h.game.recalled();
  ASSERT_EQ(games.size(), kRecallReads);
  EXPECT_EQ(games.back().number, 2u);
  View view;
  Words words;
  view.InitSurfaces(words);
  for (std::size_t page = 0; page < kRecalledGames; ++page) {
    const GameLog& g = games[page];
    ASSERT_EQ(g.number, 12 - page);
    const Seen& want = seen[g.number];
    const CreditSeen got = SeenBefore(g, &games[page + 1]);
    EXPECT_EQ(got.credit, want.credit) << "game " << g.number;
    EXPECT_EQ(got.winTakenIn, want.win) << "game " << g.number;

    ASSERT_EQ(h.game.State().RecallGame, page);
    words.said.clear();
    view.Compose({h.game.State(), h.game.aids(), h.game.keeping(), games, h.game.records(),
                  h.game.historyRead(), 0, 0},
                 words);
    EXPECT_TRUE(words.Says("CREDIT BEFORE  " + std::to_string(want.credit))) << g.number;
    EXPECT_EQ(words.Says("WIN TAKEN IN  " + std::to_string(want.win)), want.win != 0) << g.number;
    EXPECT_TRUE(words.Says("CREDIT AFTER  " + std::to_string(g.CreditAfter()))) << g.number;
    EXPECT_TRUE(words.Says("GAME " + std::to_string(page + 1) + " OF 10")) << g.number;
    h.Press(ControlId::cmdRecallOlder);
  }
  // The game read only for what it left is not paged to.
  EXPECT_EQ(h.game.State().RecallGame, kRecalledGames - 1);
}

// The store's tool prints what the game kept, newest first, and says why when it cannot.
TEST(RecallTool, PrintsTheKeptGamesAndTheMeters) {
  const test::TempDir dir;
  const std::string store = dir / "velquara.db";
  ASSERT_EQ(test::PlayInto(store, test::TwoGames()), 0);

  const auto run = test::RunCommand;
  int status = 0;
  const std::string json =
      run(std::string(VELQUARA_RECALL_EXE) + " --json --store " + store, status);
  EXPECT_EQ(status, 0) << json;
  const std::vector<std::string> lines = test::Lines(json);
  ASSERT_EQ(lines.size(), 3u) << json;
  EXPECT_EQ(lines[0].rfind("{\"number\":2,", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("\"stops\":[1,13,19,2,2]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("{\"line\":1,\"symbol\":\"KING\",\"run\":3,\"credits\":10}"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("\"games\":2"), std::string::npos) << lines[2];
  // The credit meter as each play key was pressed, and the win the second one took in.
  EXPECT_NE(lines[0].find("\"credit_before\":4990,\"win_taken_in\":10,\"credit_after\":4980"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\"credit_before\":5000,\"win_taken_in\":0,\"credit_after\":5000"),
            std::string::npos)
      << lines[1];

  const std::string text = run(std::string(VELQUARA_RECALL_EXE) + " --store " + store, status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_LT(text.find("GAME 2"), text.find("GAME 1")) << text;
  EXPECT_NE(text.find("line 1   KING x3   10"), std::string::npos) << text;
  EXPECT_NE(text.find("credit before 4990   win taken in 10   after 4980\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("credit before 5000   after 5000\n"), std::string::npos) << text;

  struct Case {
    const char* name;
    std::string args;
    int status;
    const char* says;
  };
  std::ofstream(dir / "not-a-store") << "hello";
  for (const Case& c : {Case{"missing", "--store " + dir / "none.db", 1, "No such file"},
                        Case{"not a store", "--store " + dir / "not-a-store", 1, "not-a-store"},
                        Case{"unknown option", "--sort", 2, "unexpected argument"}}) {
    const std::string out = run(std::string(VELQUARA_RECALL_EXE) + " " + c.args, status);
    EXPECT_EQ(status, c.status) << c.name << ": " << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.name << ": " << out;
  }
}

// The tool prints the ten latest games and reads the one before them for what it left: the
// oldest printed has its win taken in told apart too.
TEST(RecallTool, TellsTheOldestGamePrintedFromTheOneBefore) {
  const test::TempDir dir;
  const std::string store = dir / "velquara.db";
  std::string script = "click Command1\nframes 1\n";
  // Each game pays 10 and the next takes it in.
  for (int i = 0; i < 11; ++i)
    script += test::StopsLine(test::kThreeKingsOnTenLines) + "click cmd10Lines\nsettle\n";
  ASSERT_EQ(test::PlayInto(store, script), 0);
  int status = 0;
  const std::string json =
      test::RunCommand(std::string(VELQUARA_RECALL_EXE) + " --json --store " + store, status);
  EXPECT_EQ(status, 0) << json;
  const std::vector<std::string> lines = test::Lines(json);
  ASSERT_EQ(lines.size(), kRecalledGames + 1u) << json;  // the games, then the meters
  for (std::size_t i = 0; i < kRecalledGames; ++i) {
    EXPECT_EQ(lines[i].rfind("{\"number\":" + std::to_string(11 - i) + ",", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find("\"credit_before\":4990,\"win_taken_in\":10,"), std::string::npos)
        << lines[i];
  }
}

}  // namespace
}  // namespace velquara
