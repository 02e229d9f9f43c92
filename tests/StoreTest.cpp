// What every store promises the game, asked of the memory, SQLite and key-value stores alike;
// then the null store and the memory store's failing switch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "StoreFixtures.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/NullStore.h"
#include "platform/store/SqliteStore.h"

namespace velquara {
namespace {

using test::SampleCommit;
using test::TempDir;

// Each key a file in the test's folder, as a browser keeps a page's storage.
class FileKeyValue final : public IKeyValue {
 public:
  // Each key is kept as a file named by the key, directly inside the given folder.
  explicit FileKeyValue(std::string folder) : folder_(std::move(folder)) {}
  std::optional<std::string> Get(const std::string& key) override {
    // A missing file means the key was never set, so it gives nullopt; a key set to an empty
    // string is an empty file and gives an empty string.
    if (!std::filesystem::exists(Path(key))) return std::nullopt;
    const std::vector<std::uint8_t> bytes = test::ReadBytes(Path(key));
    return std::string(bytes.begin(), bytes.end());
  }
  // Always reports success. WriteBytes truncates, so a shorter value fully replaces a longer one.
  bool Set(const std::string& key, const std::string& value) override {
    test::WriteBytes(Path(key), {value.begin(), value.end()});
    return true;
  }
  void Remove(const std::string& key) override { std::filesystem::remove(Path(key)); }

 private:
  std::string Path(const std::string& key) const { return folder_ + "/" + key; }
  std::string folder_;
};

// A named way to open a fresh store inside the test's own folder. If open returns null, SetUp
// stops the test.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<IStore>(const TempDir&)> open;
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its pointers, which differ from one build to the next.
void PrintTo(const Backend& c, std::ostream* os) {
  *os << c.name;
}

class EveryStore : public testing::TestWithParam<Backend> {
 protected:
  // dir_ is a member, so every test gets a new empty folder and no store sees another test's
  // files. Every backend here must keep what it is given, hence the Keeps check.
  void SetUp() override {
    store_ = GetParam().open(dir_);
    ASSERT_NE(store_, nullptr);
    ASSERT_TRUE(store_->Keeps());
  }
  // Commits the samples numbered first..last.
  void CommitSamples(std::int64_t first, std::int64_t last) {
    // An ASSERT inside this helper only leaves the helper, not the test. The message names the
    // sample and gives the store's own error.
    for (std::int64_t n = first; n <= last; ++n) {
      ASSERT_TRUE(store_->Commit(SampleCommit(n).View())) << n << ": " << store_->LastError();
    }
  }

  // Declared before store_, so store_ is destroyed first and the folder is removed only after the
  // store has let go of its files.
  TempDir dir_;
  std::unique_ptr<IStore> store_;
};

TEST_P(EveryStore, StartsEmpty) {
  EXPECT_EQ(store_->Load(), std::nullopt);
  EXPECT_TRUE(store_->Recall(10).empty());
}

TEST_P(EveryStore, LoadGivesTheLastCommitAndRecallTheNewestGamesFirst) {
  // Samples 3, 6 and 9 finish games 1, 2 and 3. Sample 10 finishes no game but is still the last
  // state.
  CommitSamples(1, 10);  // games finish at 3, 6 and 9
  EXPECT_EQ(store_->Load(), SampleCommit(10).AsSaved());

  const std::vector<GameRecord> games = store_->Recall(10);
  ASSERT_EQ(games.size(), 3u);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // Newest first: i = 0 gives sample 9 (game 3), i = 1 gives sample 6, i = 2 gives sample 3.
    const SampleCommit sample(9 - 3 * static_cast<std::int64_t>(i));
    EXPECT_EQ(games[i].record, sample.record) << i;
    EXPECT_EQ(games[i].time, sample.View().game->time) << i;
    EXPECT_EQ(games[i].number, sample.View().game->number) << i;
  }
  // A smaller limit gives the same order, cut short; a limit of zero gives nothing.
  EXPECT_EQ(store_->Recall(2), std::vector<GameRecord>(games.begin(), games.begin() + 2));
  EXPECT_TRUE(store_->Recall(0).empty());
}

TEST_P(EveryStore, EmptyBytesAreKeptAsEmpty) {
  const std::vector<std::uint8_t> none;
  // Empty state, settings and record must come back empty, not missing. So Load equals a default
  // Saved, and the game still appears with its time of 5.
  ASSERT_TRUE(store_->Commit(Change{none, none, AccountingMeters{}, PlayedGame{1, 5, none}}))
      << store_->LastError();
  EXPECT_EQ(store_->Load(), Saved{});
  ASSERT_EQ(store_->Recall(5).size(), 1u);
  EXPECT_EQ(store_->Recall(5)[0].time, 5);
  EXPECT_TRUE(store_->Recall(5)[0].record.empty());
}

TEST_P(EveryStore, AGameKeptAgainReplacesItsRecordAndTheOldestAreLetGo) {
  // Every commit reuses sample 1's meters, which stand still and so are accepted; only the game
  // differs.
  const SampleCommit base(1);
  const auto keep = [&](std::int64_t number, std::vector<std::uint8_t> record) {
    return store_->Commit(
        Change{base.state, base.settings, base.meters, PlayedGame{number, number * 10, record}});
  };
  ASSERT_TRUE(keep(1, {1})) << store_->LastError();
  // Committing game 1 again replaces its record with {1, 1} rather than adding a second entry.
  ASSERT_TRUE(keep(1, {1, 1})) << store_->LastError();
  ASSERT_TRUE(keep(2, {2})) << store_->LastError();
  EXPECT_EQ(store_->Recall(10), (std::vector<GameRecord>{{2, 20, {2}}, {1, 10, {1, 1}}}));

  // With game kHistoryKept + 1 as the newest, game 1 sits exactly kHistoryKept below it and is
  // dropped. Game 2 sits one closer and stays, so only numbers above newest − kHistoryKept are
  // kept.
  ASSERT_TRUE(keep(kHistoryKept + 1, {3})) << store_->LastError();
  EXPECT_EQ(
      store_->Recall(10),
      (std::vector<GameRecord>{{kHistoryKept + 1, (kHistoryKept + 1) * 10, {3}}, {2, 20, {2}}}));

  // Game number 0 is refused, the error mentions "number", and the history keeps its two games.
  EXPECT_FALSE(keep(0, {4}));
  EXPECT_NE(store_->LastError().find("number"), std::string::npos) << store_->LastError();
  EXPECT_EQ(store_->Recall(10).size(), 2u);
}

// An accounting meter only counts up: a change that would clear one or move it back (as one
// that wrapped past its top would) is refused whole, and the last commit stands.
TEST_P(EveryStore, RefusesAMeterThatWouldGoBack) {
  // The store now holds sample 3 and one game, game 1.
  CommitSamples(1, 3);
  struct Case {
    const char* meter;
    std::uint64_t AccountingMeters::*field;
    std::uint64_t value;
  };
  // Clearing credit in, setting won one below sample 3's value, and clearing gambles each move a
  // meter back.
  for (const Case& c : {Case{"credit in", &AccountingMeters::creditIn, 0},
                        Case{"won", &AccountingMeters::won, SampleCommit(3).meters.won - 1},
                        Case{"gambles", &AccountingMeters::gambles, 0}}) {
    // Only the one meter is altered; the rest of sample 6's meters rise. Its game 2 must also be
    // refused, so Recall stays at one game.
    SampleCommit next(6);  // a finished game too, which must not be kept either
    next.meters.*c.field = c.value;
    EXPECT_FALSE(store_->Commit(next.View())) << c.meter;
    EXPECT_NE(store_->LastError().find(c.meter), std::string::npos) << store_->LastError();
    EXPECT_EQ(store_->Load(), SampleCommit(3).AsSaved()) << c.meter;
    EXPECT_EQ(store_->Recall(10).size(), 1u) << c.meter;
  }
  // Meters that stand still are fine.
  EXPECT_TRUE(store_->Commit(SampleCommit(3).View())) << store_->LastError();
}

TEST_P(EveryStore, MovingAsideStartsEmpty) {
  CommitSamples(1, 6);
  // After moving aside, the store must still keep data, and it starts with no state and no games.
  const AsideResult aside = store_->MoveAside("the state does not decode");
  ASSERT_TRUE(aside.ok) << aside.message;
  EXPECT_TRUE(store_->Keeps());
  EXPECT_EQ(store_->Load(), std::nullopt);
  EXPECT_TRUE(store_->Recall(10).empty());

  // The meters start again from nothing in the fresh store.
  ASSERT_TRUE(store_->Commit(SampleCommit(3).View())) << store_->LastError();
  // Sample 3's meters are below sample 6's, which the old store would refuse. Here they are
  // accepted because the meters start over.
  EXPECT_EQ(store_->Load(), SampleCommit(3).AsSaved());
  EXPECT_EQ(store_->Recall(10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EveryStore,
    testing::Values(Backend{"Memory",
                            [](const TempDir&) { return std::make_unique<MemoryStore>(); }},
                    Backend{"Sqlite",
                            [](const TempDir& dir) {
                              OpenResult opened = OpenSqliteStore(dir / "velquara.db");
                              // EXPECT, not ASSERT, because the lambda returns a value. A failed
                              // open still hands back whatever store came with it, and SetUp then
                              // catches a null.
                              EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
                              return std::move(opened.store);
                            }},
                    Backend{"KeyValue",
                            [](const TempDir& dir) {
                              OpenResult opened = OpenKeyValueStore(
                                  std::make_unique<FileKeyValue>(dir.Path()), "velquara");
                              EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
                              return std::move(opened.store);
                            }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NullStore, KeepsNothingAndSaysSoAtEveryCommit) {
  // The reason given at construction is what LastError reports after each refused commit.
  NullStore store("the disk is full");
  EXPECT_FALSE(store.Keeps());
  EXPECT_FALSE(store.Commit(SampleCommit(3).View()));
  EXPECT_NE(store.LastError().find("the disk is full"), std::string::npos);
  EXPECT_EQ(store.Load(), std::nullopt);
  EXPECT_TRUE(store.Recall(10).empty());
}

TEST(MemoryStore, FailsTheCommitsItIsToldToAndNoMore) {
  MemoryStore store;
  ASSERT_TRUE(store.Commit(SampleCommit(1).View()));
  // Exactly two commits fail: samples 2 and 3. Sample 3's game is not kept, so Recall stays empty.
  store.FailNextCommits(2);
  EXPECT_FALSE(store.Commit(SampleCommit(2).View()));
  EXPECT_FALSE(store.LastError().empty());
  EXPECT_FALSE(store.Commit(SampleCommit(3).View()));
  EXPECT_EQ(store.Load(), SampleCommit(1).AsSaved());
  EXPECT_TRUE(store.Recall(10).empty());
  // The third commit after the switch goes through; the count does not hold on.
  EXPECT_TRUE(store.Commit(SampleCommit(4).View()));

  // kAlways keeps failing until FailNextCommits(0) clears it. Sample 6 is then accepted, since its
  // meters are above sample 4's.
  store.FailNextCommits(MemoryStore::kAlways);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.Commit(SampleCommit(5).View()));
  store.FailNextCommits(0);
  EXPECT_TRUE(store.Commit(SampleCommit(6).View()));
  EXPECT_EQ(store.Load(), SampleCommit(6).AsSaved());
}

}  // namespace
}  // namespace velquara
