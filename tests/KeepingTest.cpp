#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "Harness.h"
#include "KeptGames.h"
#include "WorkedPays.h"
#include "platform/store/MemoryStore.h"

namespace velquara {
namespace {

using test::Harness;
using test::Kept;
using test::kThreeKingsOnTenLines;

// A paid game cut off at every frame of its spin and count-up finishes, when the game comes
// back, on the stops it had drawn, paid once.
TEST(Keeping, AnInterruptedGameFinishesOnItsStopsAndPaysOnce) {
  const auto play = [](Harness& r) {
    r.Click(ControlId::Command1);
    r.Frames(1);
    r.session.ForceStops(kThreeKingsOnTenLines.stops);
    r.Click(ControlId::cmd10Lines);
  };
  MemoryStore whole;
  Harness reference(Kept(whole));
  play(reference);
  ASSERT_TRUE(reference.session.Settle(10000));
  const GameState want = reference.game.State();
  ASSERT_EQ(want.Win, kThreeKingsOnTenLines.pay);

  for (int cut = 1; cut < 200; cut += 3) {  // from the frame that took the press
    MemoryStore store;
    {
      Harness first(Kept(store));
      play(first);
      first.Frames(cut);
    }                               // the power goes
    Harness back(Kept(store, 99));  // another generator: the outcome must come from the store
    ASSERT_TRUE(back.session.Settle(10000)) << "cut at " << cut;
    const GameState& got = back.game.State();
    EXPECT_EQ(got.ReelRand, want.ReelRand) << "cut at " << cut;
    EXPECT_EQ(got.Credits, want.Credits) << "cut at " << cut;
    EXPECT_EQ(got.Win, want.Win) << "cut at " << cut;
    EXPECT_EQ(got.Meters, want.Meters) << "cut at " << cut;
  }
}

// A gamble cut off while its card shows reopens on the same card, amount and history.
TEST(Keeping, AnInterruptedGambleReopensOnItsCard) {
  MemoryStore store;
  GameState before;
  {
    Harness first(Kept(store));
    first.Click(ControlId::Command1);
    first.Frames(1);
    first.session.ForceStops(kThreeKingsOnTenLines.stops);
    first.Click(ControlId::cmd10Lines);
    ASSERT_TRUE(first.session.Settle(10000));
    first.Click(ControlId::cmdDouble);
    first.Frames(1);
    first.session.ForceCard(2);
    first.Click(ControlId::cmdRed);
    first.Frames(5);
    before = first.game.State();
    ASSERT_TRUE(before.CardShowTimerOn);
  }
  Harness back(Kept(store, 42));
  const GameState& got = back.game.State();
  EXPECT_TRUE(got.GambleShown);
  EXPECT_EQ(got.CardShown, 2);
  EXPECT_EQ(got.GambleWin,
            kThreeKingsOnTenLines.pay * test::GuessPayOf(ControlId::cmdRed)->Against(2));
  EXPECT_EQ(got.CardHistory, before.CardHistory);
  EXPECT_TRUE(back.Window().TimerEnabled(TimerId::timCardShow));
  EXPECT_FALSE(back.Window().Visible(ControlId::cmdTakeWin));
}

// Coming back, a game cut off in the middle is played out on screen, with a line that says
// so until it is done; a game at rest comes back behind the start-up picture.
TEST(Keeping, ACutOffGameIsPlayedOutWhereItIsSeen) {
  struct Case {
    const char* name;
    int cardFrames;  // -1: no gamble; else frames after a guess
    int spinFrames;  // frames after the play key; 0: to the count-up; -1: no game
    bool interrupted;
  };
  const Case cases[] = {
      {"reels spinning", -1, 5, true},
      {"the win counting", -1, 0, true},
      {"the card turning", 5, 0, true},
      {"at rest", -1, -1, false},
  };
  for (const Case& c : cases) {
    MemoryStore store;
    {
      Harness first(Kept(store));
      first.Click(ControlId::Command1);
      first.Frames(1);
      if (c.spinFrames >= 0) {
        first.session.ForceStops(kThreeKingsOnTenLines.stops);
        first.Click(ControlId::cmd10Lines);
        first.Frames(1 + static_cast<std::uint64_t>(c.spinFrames));
        if (c.spinFrames == 0) {
          while (first.game.State().RunningLoop != FrameLoop::Main) first.Frames(1);
        }
        if (c.cardFrames >= 0) {
          first.Click(ControlId::cmdDouble);
          first.Frames(1);
          first.session.ForceCard(1);
          first.Click(ControlId::cmdBlack);
          first.Frames(static_cast<std::uint64_t>(c.cardFrames));
        }
        ASSERT_FALSE(first.game.Idle()) << c.name;
      }
    }
    Harness back(Kept(store, 42));
    EXPECT_EQ(back.game.State().SplashShown != kFalse, !c.interrupted) << c.name;
    EXPECT_EQ(back.game.keeping().news, c.interrupted ? "FINISHING THE GAME THAT WAS CUT OFF" : "")
        << c.name;
    back.Settle();
    EXPECT_EQ(back.game.keeping().news, "") << c.name;
  }
}

// A store that cannot keep a commit leaves the last one, and the game plays on.
TEST(Keeping, AFailedCommitLosesNothingKeptBefore) {
  MemoryStore store;
  {
    Harness first(Kept(store));
    first.Click(ControlId::Command1);
    first.Frames(1);
    store.FailNextCommits(MemoryStore::kAlways);
    first.Click(ControlId::Command1);
    first.Frames(1);
    EXPECT_EQ(first.game.State().Credits, 10000);  // play goes on
  }
  Harness back(Kept(store));
  EXPECT_EQ(back.game.State().Credits, 5000);  // the last commit that was kept
}

// The real runner on a real store, killed at random instants and started again: the store
// always opens, the meters account for the credit on the meters and never go down.
TEST(Keeping, KilledAtRandomTheStoreHoldsEveryCredit) {
  const test::TempDir dir;
  const std::string store = dir / "velquara.db";
  const std::string script = dir / "play.txt";
  {
    std::ofstream s(script);
    for (int i = 0; i < 4000; ++i) {
      s << "click Command1\nclick cmdSpin\nframes 40\nclick cmdDouble\nframes 2\nclick cmdRed\n"
           "frames 70\nclick cmdTakeWin\nframes 3\n";
      if (i % 9 == 0) s << test::StopsLine(test::kThreePyramidsOnOneLine);
    }
  }
  const std::string check = dir / "check.txt";
  std::ofstream(check) << "meters\ndump\n";

  const auto field = [](const std::string& text, const std::string& key) {
    std::smatch m;
    const std::regex re("\"" + key + "\":(-?[0-9]+)");
    return std::regex_search(text, m, re) ? std::stoll(m[1]) : -1;
  };
  std::mt19937 rng(7);
  long long lastStaked = 0, lastWon = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0;
  while (kills < 60 && std::chrono::steady_clock::now() < deadline) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execl(VELQUARA_REPLAY_EXE, "velquara-replay", "--seed", std::to_string(kills).c_str(),
            "--store", store.c_str(), script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 200));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ++kills;

    const std::string command =
        std::string(VELQUARA_REPLAY_EXE) + " --store " + store + " " + check + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    ASSERT_EQ(pclose(p), 0) << out;
    const long long credits = field(out, "Credits"), win = field(out, "Win");
    const long long in = field(out, "credit_in"), staked = field(out, "staked");
    const long long won = field(out, "won"), risked = field(out, "gamble_risked");
    const long long returned = field(out, "gamble_returned");
    ASSERT_EQ(credits + win, in - staked + won - risked + returned) << "after kill " << kills;
    ASSERT_GE(staked, lastStaked);
    ASSERT_GE(won, lastWon);
    lastStaked = staked;
    lastWon = won;
  }
  EXPECT_GT(lastStaked, 0);
}

}  // namespace
}  // namespace velquara
