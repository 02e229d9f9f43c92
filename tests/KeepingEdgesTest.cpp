#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Harness.h"
#include "KeptGames.h"
#include "WorkedPays.h"
#include "platform/store/MemoryStore.h"
#include "rules/Audit.h"
#include "rules/Settings.h"
#include "rules/StateCodec.h"

// The game at the edges of keeping: a store that can be read but not written, one that fails
// mid-game, the player's choice to play on regardless, and kept contents that do not check out.
namespace velquara {
namespace {

using test::Harness;

constexpr std::uint64_t kStoreTop = std::numeric_limits<std::int64_t>::max();

// Meters that account for 13,500 credits: 20,000 in, 7,000 staked, 500 won.
AccountingMeters ThirteenFiveHundred() {
  AccountingMeters m;
  m.creditIn = 20000;
  m.staked = 7000;
  m.won = 500;
  m.games = 350;
  return m;
}

// A kept game at rest with the credit those meters account for.
GameState KeptGame() {
  GameState s;
  s.Meters = ThirteenFiveHundred();
  s.Credits = 13500;
  s.SplashShown = kFalse;
  s.SplashTimerOn = kFalse;
  return s;
}

void Put(MemoryStore& store, const std::vector<std::uint8_t>& state, const AccountingMeters& m) {
  const std::vector<std::uint8_t> settings = EncodeSettings(Settings{});
  ASSERT_TRUE(store.Commit(Change{state, settings, m, std::nullopt}));
}

test::Options CountingOnKeeping(MemoryStore& store) {
  return {.seed = 3, .store = &store, .expectKeeping = true};
}

// Past the start-up picture, so that every key of the reel screen can be pressed.
void PastTheSplash(Harness& h) {
  h.Frames(400);
}

TEST(AccountedCredit, IsTheMetersSumOrNothingWhenNoMeterCanShowIt) {
  struct Case {
    const char* name;
    AccountingMeters meters;
    std::optional<std::int64_t> credit;
  };
  AccountingMeters top;
  top.creditIn = kStoreTop;
  top.staked = kStoreTop;
  top.won = kStoreTop;
  top.gambleReturned = kStoreTop;
  top.gambleRisked = kStoreTop - 5;
  AccountingMeters negative = ThirteenFiveHundred();
  negative.creditIn = static_cast<std::uint64_t>(-5);
  AccountingMeters below = ThirteenFiveHundred();
  below.staked = 20501;
  AccountingMeters past;
  past.creditIn = 2 * static_cast<std::uint64_t>(kMeterMax) + 1;
  AccountingMeters both;
  both.creditIn = 2 * static_cast<std::uint64_t>(kMeterMax);
  for (const Case& c : {
           Case{"empty", {}, 0},
           Case{"13,500", ThirteenFiveHundred(), 13500},
           Case{"every meter at the store's top", top, std::nullopt},  // carries past 2^64
           Case{"a meter read back negative", negative, std::nullopt},
           Case{"more out than in", below, std::nullopt},
           Case{"past both meters' tops", past, std::nullopt},
           Case{"both meters full", both, 2 * std::int64_t{kMeterMax}},
       }) {
    EXPECT_EQ(AccountedCredit(c.meters), c.credit) << c.name;
  }
}

// What each kind of damage keeps: the part that checks out, never an impossible credit.
TEST(AuditKept, CarriesWhatChecksOut) {
  const GameState kept = KeptGame();
  const std::vector<std::uint8_t> sound = EncodeState(kept);
  const std::vector<std::uint8_t> noise{0x13, 0x37, 0x00, 0xff, 0x42};
  GameState unbalanced = kept;
  unbalanced.Credits = 99999;  // well formed, but no meter paid for it
  AccountingMeters edited = kept.Meters;
  edited.creditIn = static_cast<std::uint64_t>(-5);
  AccountingMeters other = kept.Meters;
  other.creditIn += 100;
  other.staked += 100;  // the same credit, but not the game's meters
  using V = KeptAudit::Verdict;
  struct Case {
    const char* name;
    Saved saved;
    V verdict;
    std::optional<std::int32_t> credits;
  };
  for (const Case& c : {
           Case{"sound", {sound, {}, kept.Meters}, V::Sound, 13500},
           Case{"state of random bytes", {noise, {}, kept.Meters}, V::StateDamaged, 13500},
           Case{"state that does not add up",
                {EncodeState(unbalanced), {}, kept.Meters},
                V::StateDamaged,
                13500},
           Case{"credit in edited to -5", {sound, {}, edited}, V::MetersDamaged, 13500},
           Case{"meters not the game's", {sound, {}, other}, V::MetersDamaged, 13500},
           Case{"neither", {noise, {}, edited}, V::Lost, std::nullopt},
       }) {
    const KeptAudit audit = AuditKept(c.saved);
    EXPECT_EQ(audit.verdict, c.verdict) << c.name;
    EXPECT_EQ(audit.problem.empty(), c.verdict == V::Sound) << c.name;
    ASSERT_EQ(audit.state.has_value(), c.credits.has_value()) << c.name;
    if (!audit.state) continue;
    EXPECT_EQ(audit.state->Credits, *c.credits) << c.name;
    EXPECT_EQ(audit.state->Win, 0) << c.name;
    EXPECT_EQ(audit.state->Meters, kept.Meters) << c.name;
  }
}

// A credit past the credit meter's top waits on the win meter, as a win the full meter left.
TEST(AuditKept, ACarriedCreditPastTheMetersTopWaitsOnTheWinMeter) {
  AccountingMeters m;
  m.creditIn = std::uint64_t{kMeterMax} + 10;
  const KeptAudit audit = AuditKept(Saved{{1, 2, 3}, {}, m});
  ASSERT_EQ(audit.verdict, KeptAudit::Verdict::StateDamaged);
  EXPECT_EQ(audit.state->Credits, kMeterMax);
  EXPECT_EQ(audit.state->Win, 10);
  EXPECT_EQ(audit.state->WinCarried, 10);
  EXPECT_TRUE(Plausible(*audit.state));
}

// A kept game of 13,500 credits that cannot be written comes back whole, and nothing is
// staked until it can be kept again.
TEST(KeepingEdges, AReadOnlyStoreComesBackAndStakesNothingUntilItKeeps) {
  MemoryStore store;
  Put(store, EncodeState(KeptGame()), ThirteenFiveHundred());
  store.StartReadOnly();
  Harness h(CountingOnKeeping(store));
  PastTheSplash(h);
  const GameState& s = h.game.State();
  EXPECT_EQ(s.Credits, 13500);
  EXPECT_EQ(h.game.keeping().fault, KeepFault::ReadOnly);
  EXPECT_TRUE(h.Window().Visible(ControlId::cmdPlayUnsaved));

  for (const ControlId key : {ControlId::Command1, ControlId::cmdSpin, ControlId::cmd1Line}) {
    const std::size_t tried = store.CommitsTried();
    const std::int64_t refusedBefore = h.game.keeping().refusedAt;
    h.Press(key);
    EXPECT_EQ(s.Credits, 13500) << Layout(key).name;
    EXPECT_EQ(s.RunningLoop, FrameLoop::Main) << Layout(key).name;
    EXPECT_TRUE(h.Heard("DoubleLoseSound")) << Layout(key).name;
    EXPECT_GT(h.game.keeping().refusedAt, refusedBefore) << Layout(key).name;
    EXPECT_EQ(store.CommitsTried(), tried + 1) << "tried again at the press";
  }

  store.FailNextCommits(0);  // the folder is writable again
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(s.Credits, 13500 - 20);
  EXPECT_EQ(h.game.keeping().fault, KeepFault::None);
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdPlayUnsaved));
  h.Settle();
  EXPECT_EQ(store.Load()->meters.staked, 7020u);
}

// A guess waits for keeping too; TAKE WIN, which moves nothing new, does not.
TEST(KeepingEdges, AGuessWaitsForKeepingButTakeWinDoesNot) {
  MemoryStore store;
  Harness h(CountingOnKeeping(store));
  PastTheSplash(h);
  h.Press(ControlId::Command1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  // A store is known to fail once a commit has failed: here, the one that opens the gamble.
  store.FailNextCommits(MemoryStore::kAlways);
  h.Press(ControlId::cmdDouble);
  ASSERT_TRUE(h.game.State().GambleShown);
  ASSERT_TRUE(h.game.keeping().NotKept());
  h.session.ForceCard(1);
  h.Press(ControlId::cmdRed);
  EXPECT_EQ(h.game.State().Log.cards, 0) << "no card was drawn";
  h.Press(ControlId::cmdTakeWin);
  EXPECT_FALSE(h.game.State().GambleShown);
  EXPECT_EQ(h.game.State().Win, test::kThreeKingsOnTenLines.pay);
}

// PLAY WITHOUT SAVING plays on, says so for as long as saving fails, and is never kept.
TEST(KeepingEdges, PlayWithoutSavingLastsOnlyWhileSavingFails) {
  MemoryStore store;
  Harness h(CountingOnKeeping(store));
  PastTheSplash(h);
  h.Press(ControlId::Command1);
  // The disk fills: the commit after the next change fails, and from then on the game knows.
  store.FailNextCommits(MemoryStore::kAlways, KeepFault::DiskFull);
  h.Press(ControlId::cmdBet2);
  EXPECT_EQ(h.game.keeping().fault, KeepFault::DiskFull);
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.State().Credits, kCreditIn);

  h.Press(ControlId::cmdPlayUnsaved);
  EXPECT_TRUE(h.game.keeping().unsaved);
  EXPECT_FALSE(h.Window().Visible(ControlId::cmdPlayUnsaved));
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.State().Credits, 2 * kCreditIn);
  EXPECT_TRUE(h.game.keeping().NotKept()) << "the strip stays";

  store.FailNextCommits(0);
  h.Frames(200);  // the next try, a few seconds on
  EXPECT_FALSE(h.game.keeping().NotKept());
  EXPECT_FALSE(h.game.keeping().unsaved);
  EXPECT_EQ(store.Load()->meters.creditIn, 2u * kCreditIn);

  store.FailNextCommits(MemoryStore::kAlways);
  h.Press(ControlId::cmdBet1);
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.State().Credits, 2 * kCreditIn) << "asked again, the next time saving fails";
}

// While nothing presses for it, a failing store is tried every few seconds, not every frame.
TEST(KeepingEdges, AFailingStoreIsTriedEveryFewSecondsNotEveryFrame) {
  MemoryStore store;
  Harness h(CountingOnKeeping(store));
  PastTheSplash(h);
  h.Press(ControlId::Command1);
  store.FailNextCommits(MemoryStore::kAlways);
  h.Press(ControlId::cmdSpin);  // the game under way when keeping failed
  const std::size_t before = store.CommitsTried();
  const std::int64_t start = h.Host().clock.TickCount();
  h.Frames(1200);
  const std::int64_t seconds = (h.Host().clock.TickCount() - start) / 1000;
  EXPECT_LE(store.CommitsTried() - before, static_cast<std::size_t>(seconds / 3 + 2));
  EXPECT_GE(store.CommitsTried() - before, static_cast<std::size_t>(seconds / 3 - 1));
}

// A spin under way when keeping fails finishes on the stops drawn, and pays.
TEST(KeepingEdges, AGameUnderWayWhenKeepingFailsFinishesAsDrawn) {
  MemoryStore store;
  Harness h(CountingOnKeeping(store));
  PastTheSplash(h);
  h.Press(ControlId::Command1);
  h.session.ForceStops(test::kThreeKingsOnTenLines.stops);
  h.Press(ControlId::cmd10Lines);
  store.FailNextCommits(MemoryStore::kAlways);
  h.Settle();
  EXPECT_EQ(h.game.State().Win, test::kThreeKingsOnTenLines.pay);
  EXPECT_EQ(h.game.State().Credits, kCreditIn - 10);
}

// Kept contents that do not check out are put aside whole, and what checks out comes back and
// is kept in the fresh store, said on screen until the first press.
TEST(KeepingEdges, DamageComesBackWithWhatChecksOut) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> state;
    AccountingMeters columns;
  };
  AccountingMeters edited = ThirteenFiveHundred();
  edited.creditIn = static_cast<std::uint64_t>(-5);
  for (const Case& c : {Case{"random bytes for the state", {9, 9, 9, 9}, ThirteenFiveHundred()},
                        Case{"credit in edited", EncodeState(KeptGame()), edited}}) {
    MemoryStore store;
    Put(store, c.state, c.columns);
    Harness h(CountingOnKeeping(store));
    EXPECT_EQ(store.AsideCount(), 1u) << c.name;
    EXPECT_EQ(h.game.State().Credits, 13500) << c.name;
    EXPECT_EQ(h.game.State().Meters, ThirteenFiveHundred()) << c.name;
    EXPECT_FALSE(h.game.keeping().news.empty()) << c.name;
    EXPECT_FALSE(h.game.ComeBackMessage().empty()) << c.name;
    h.Frames(1);
    ASSERT_TRUE(store.Load()) << c.name;
    EXPECT_EQ(store.Load()->meters, ThirteenFiveHundred()) << c.name << ": carried, not cleared";
    PastTheSplash(h);
    h.Press(ControlId::cmdSpin);
    EXPECT_TRUE(h.game.keeping().news.empty()) << c.name;
    EXPECT_EQ(h.game.State().Credits, 13500 - 20) << c.name;
  }
}

// The recall tool never prints figures that do not add up: a store whose meters were edited
// is said to be damaged, with exit status 1.
TEST(KeepingEdges, TheRecallToolReportsEditedMetersAsDamage) {
  const test::TempDir dir;
  const std::string store = dir / "velquara.db";
  ASSERT_EQ(test::PlayInto(store, "click Command1\nframes 1\nclick cmdSpin\nsettle\n"), 0);
  const auto run = test::RunCommand;
  int status = 0;
  run(std::string(VELQUARA_RECALL_EXE) + " --store " + store, status);
  ASSERT_EQ(status, 0);
  run("python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
      "c.execute('UPDATE current SET credit_in=-5'); c.commit()\" " +
          store,
      status);
  ASSERT_EQ(status, 0);
  const std::string out = run(std::string(VELQUARA_RECALL_EXE) + " --store " + store, status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("damaged"), std::string::npos) << out;
  EXPECT_EQ(out.find("18446744073709551611"), std::string::npos) << out;
}

}  // namespace
}  // namespace velquara
