// The SQLite store as the game uses it: how long a commit holds up play (median and 99th
// percentile over every commit of a run, as counters), and how long starting up takes once
// the history is full. Files go in $TMPDIR, /tmp when unset.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "rules/GameLogCodec.h"
#include "rules/Settings.h"
#include "rules/StateCodec.h"

namespace velquara {
namespace {

class BenchDir {
 public:
  BenchDir() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/velquara-bench-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) path_.clear();
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  ~BenchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string Store() const { return path_ + "/velquara.db"; }

 private:
  std::string path_;
};

// The record of a game that won fifteen free games: larger than most, as a commit's cost goes.
std::vector<std::uint8_t> FeatureRecord() {
  GameLog log;
  log.freeGames = 15;
  return EncodeGameLog(log);
}

// What the game commits after a press, at the sizes the game's own encoders make: its state,
// its settings, the meters and the record of the game in play, a new game every third commit.
class PlayCommits {
 public:
  PlayCommits()
      : state_(EncodeState(GameState{})),
        settings_(EncodeSettings(Settings{})),
        record_(FeatureRecord()) {}
  Change Next() {
    ++n_;
    for (std::size_t i = 0; i < state_.size(); i += 37)
      state_[i] = static_cast<std::uint8_t>(n_ + i);
    settings_[0] = static_cast<std::uint8_t>(n_);
    meters_.games = static_cast<std::uint64_t>((n_ + 2) / 3);
    meters_.staked += 20;
    meters_.won += n_ % 4 == 0 ? 60 : 0;
    Change change{state_, settings_, meters_, std::nullopt};
    record_[0] = static_cast<std::uint8_t>(n_);
    const std::int64_t game = (n_ + 2) / 3;
    change.game = PlayedGame{game, 1'700'000'000'000 + game, record_};
    return change;
  }

 private:
  std::int64_t n_ = 0;
  std::vector<std::uint8_t> state_, settings_, record_;
  AccountingMeters meters_;
};

void SetPercentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}

void BM_Commit(benchmark::State& state) {
  const BenchDir dir;
  OpenResult opened = OpenSqliteStore(dir.Store());
  if (opened.outcome != OpenOutcome::Opened) {
    state.SkipWithError(opened.message.c_str());
    return;
  }
  PlayCommits play;
  std::vector<double> ms;
  for (auto _ : state) {
    const Change change = play.Next();
    const auto start = std::chrono::steady_clock::now();
    const bool kept = opened.store->Commit(change);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000.0);
    ms.push_back(took.count());
    if (!kept) {
      state.SkipWithError(opened.store->LastError().c_str());
      break;
    }
  }
  SetPercentiles(state, ms);
}
BENCHMARK(BM_Commit)->Iterations(1500)->UseManualTime()->Unit(benchmark::kMillisecond);

// A store holding as many games as one keeps. They are written straight into its table in one
// transaction: through Commit, each synced on its own, this would take a minute.
void MakeLargeStore(const std::string& path, benchmark::State& state) {
  {
    OpenResult opened = OpenSqliteStore(path);
    PlayCommits play;
    if (opened.store == nullptr || !opened.store->Commit(play.Next())) {
      state.SkipWithError(("cannot make the store: " + opened.message).c_str());
      return;
    }
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const int rc = sqlite3_exec(db,
                              "BEGIN;"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 1000) "
                              "INSERT OR REPLACE INTO games (number, time, record) "
                              "SELECT i, 1700000000000 + i * 30000, randomblob(300) FROM n;"
                              "COMMIT;",
                              nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
  sqlite3_close(db);
}

// What the game does after opening: the state to resume, and the last ten games to show.
void BM_LoadRecall10(benchmark::State& state) {
  const BenchDir dir;
  MakeLargeStore(dir.Store(), state);
  OpenResult opened = OpenSqliteStore(dir.Store());
  if (opened.store == nullptr) {
    state.SkipWithError(opened.message.c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(opened.store->Load());
    const std::vector<GameRecord> last = opened.store->Recall(10);
    if (last.size() != 10) state.SkipWithError("fewer than 10 games recalled");
    benchmark::DoNotOptimize(last.data());
  }
}
BENCHMARK(BM_LoadRecall10)->Unit(benchmark::kMicrosecond);

// The whole start: lock, open, the integrity check over every page, Load and Recall(10).
void BM_OpenLoadRecall10(benchmark::State& state) {
  const BenchDir dir;
  MakeLargeStore(dir.Store(), state);
  for (auto _ : state) {
    OpenResult opened = OpenSqliteStore(dir.Store());
    if (opened.outcome != OpenOutcome::Opened) {
      state.SkipWithError(opened.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(opened.store->Load());
    benchmark::DoNotOptimize(opened.store->Recall(10).data());
  }
}
BENCHMARK(BM_OpenLoadRecall10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquara

BENCHMARK_MAIN();
