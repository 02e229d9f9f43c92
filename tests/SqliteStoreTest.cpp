// The SQLite store: kept across runs and crashes, and each way a file or folder can let it
// down, with nothing on disk lost.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>

#include "StoreFixtures.h"
#include "platform/store/SqliteStore.h"

namespace velquara {
namespace {

using test::Listing;
using test::ReadBytes;
using test::SampleCommit;
using test::SampleNumber;
using test::TempDir;
using test::WriteBytes;

// SQL run on a file through a connection of the test's own, as another program would.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "") << "\n"
      << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// The first column of the first row, as text ("" when there is none).
std::string SqlText(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(q, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return out;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Opens a store that must open as it is, then makes the sample commits first..last.
std::unique_ptr<IStore> OpenWithSamples(const std::string& path, std::int64_t first,
                                        std::int64_t last) {
  OpenResult opened = OpenSqliteStore(path);
  EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  if (opened.store == nullptr) return nullptr;
  for (std::int64_t n = first; n <= last; ++n) {
    EXPECT_TRUE(opened.store->Commit(SampleCommit(n).View())) << opened.store->LastError();
  }
  return std::move(opened.store);
}

// Files can grow no larger than `bytes` while this lives: the disk is full. The signal the
// system sends for it is ignored, so writes fail with an error as on a full disk.
class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit saved_{};
  sighandler_t signal_{};
};

// ---- Kept across runs

TEST(SqliteStore, KeepsEveryCommitAcrossRuns) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  OpenWithSamples(path, 1, 10);

  auto store = OpenWithSamples(path, 11, 11);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Load(), SampleCommit(11).AsSaved());
  const std::vector<GameRecord> games = store->Recall(100);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].record, SampleCommit(9).record);
  EXPECT_EQ(games[2].record, SampleCommit(3).record);
  EXPECT_EQ(games[2].time, SampleCommit(3).View().game->time);
  store.reset();

  // A clean exit folds the journal into the file and leaves nothing else but the lock.
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"velquara.db", "velquara.db.lock"}));
  EXPECT_EQ(SqlText(path, "PRAGMA journal_mode"), "wal");
}

// The meters are unsigned 64-bit and SQLite's integers signed: every bit comes back.
TEST(SqliteStore, MetersKeepAllTheirBitsAcrossRuns) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  SampleCommit top(3);
  top.meters = AccountingMeters{~0ull, 1ull << 63, (1ull << 63) - 1, 0, 1, ~0ull - 1, 42, 7};
  {
    OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
    ASSERT_TRUE(opened.store->Commit(top.View())) << opened.store->LastError();
  }
  auto reopened = OpenWithSamples(path, 0, -1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Load(), top.AsSaved());
}

TEST(SqliteStore, MakesItsFoldersAndFilesForTheUserAlone) {
  TempDir dir;
  const std::string path = dir / "state/velquara/velquara.db";
  auto store = OpenWithSamples(path, 1, 1);
  ASSERT_NE(store, nullptr);
  for (const std::string& folder : {dir / "state", dir / "state/velquara"}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  for (const std::string& file : {path, path + "-wal", path + ".lock"}) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
}

// Sets or clears an environment variable for the life of the object.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;
  ~EnvSetting() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SqliteStore, DefaultPathFollowsTheBaseDirectories) {
  struct Case {
    const char* state;
    const char* home;
    const char* path;
  };
  for (const Case& c : {
           Case{"/x/state", "/home/p", "/x/state/velquara/velquara.db"},
           Case{nullptr, "/home/p", "/home/p/.local/state/velquara/velquara.db"},
           Case{nullptr, "/home/p/", "/home/p/.local/state/velquara/velquara.db"},
           // Empty or relative is as good as unset.
           Case{"", "/home/p", "/home/p/.local/state/velquara/velquara.db"},
           Case{"state", "/home/p", "/home/p/.local/state/velquara/velquara.db"},
       }) {
    const EnvSetting state("XDG_STATE_HOME", c.state);
    const EnvSetting home("HOME", c.home);
    EXPECT_EQ(DefaultStorePath(), c.path) << (c.state ? c.state : "(unset)") << " " << c.home;
  }
}

// ---- Nowhere to write: plays on without keeping, and touches nothing

TEST(SqliteStoreFaults, AFolderThatCannotBeMadePlaysOnWithoutKeeping) {
  TempDir dir;
  WriteBytes(dir / "file", {1, 2, 3});
  // Paths no one can write to, root included: below a regular file, and inside /proc.
  for (const std::string& path :
       {dir / "file/velquara/velquara.db", std::string("/proc/velquara-store-test/velquara.db")}) {
    const OpenResult opened = OpenSqliteStore(path);
    EXPECT_EQ(opened.outcome, OpenOutcome::NotKeeping) << path;
    EXPECT_TRUE(Contains(opened.message, path)) << opened.message;
    EXPECT_TRUE(Contains(opened.message, "without keeping")) << opened.message;
    ASSERT_NE(opened.store, nullptr) << path;
    EXPECT_FALSE(opened.store->Keeps());
    EXPECT_FALSE(opened.store->Commit(SampleCommit(1).View()));
  }
  EXPECT_EQ(ReadBytes(dir / "file"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A full disk at start: the store is read as kept, its commits fail as a full disk's until
// there is room, and the first that fits is kept.
TEST(SqliteStoreFaults, ADiskFullAtStartReadsTheStoreAndKeepsOnceThereIsRoom) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  OpenWithSamples(path, 1, 4);
  const std::vector<std::uint8_t> before = ReadBytes(path);
  OpenResult opened;
  {
    const DiskFull full(0);
    opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.message;
    ASSERT_NE(opened.store, nullptr);
    EXPECT_TRUE(opened.store->Keeps());
    EXPECT_EQ(opened.store->Fault(), KeepFault::DiskFull) << opened.store->LastError();
    EXPECT_EQ(opened.store->Load(), SampleCommit(4).AsSaved());
    EXPECT_EQ(opened.store->Recall(10).size(), 1u);
    EXPECT_FALSE(opened.store->Commit(SampleCommit(5).View()));
    EXPECT_EQ(opened.store->Fault(), KeepFault::DiskFull) << opened.store->LastError();
    EXPECT_EQ(ReadBytes(path), before);
  }
  ASSERT_TRUE(opened.store->Commit(SampleCommit(6).View())) << opened.store->LastError();
  EXPECT_EQ(opened.store->Fault(), KeepFault::None);
  EXPECT_EQ(opened.store->Recall(10).size(), 2u);
  opened.store.reset();
  auto reopened = OpenWithSamples(path, 0, -1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Load(), SampleCommit(6).AsSaved());
}

// With no store yet and a full disk, the game starts empty and keeps once there is room.
TEST(SqliteStoreFaults, ADiskFullBeforeTheFirstRunKeepsOnceThereIsRoom) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  OpenResult opened;
  {
    const DiskFull full(0);
    opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.message;
    EXPECT_EQ(opened.store->Fault(), KeepFault::DiskFull) << opened.store->LastError();
    EXPECT_EQ(opened.store->Load(), std::nullopt);
    EXPECT_FALSE(opened.store->Commit(SampleCommit(1).View()));
  }
  ASSERT_TRUE(opened.store->Commit(SampleCommit(2).View())) << opened.store->LastError();
  EXPECT_EQ(opened.store->Fault(), KeepFault::None);
}

// The disk fills during play: the commit says so, the one before stands, nothing breaks, and
// once there is room again commits are kept as before.
TEST(SqliteStoreFaults, ADiskFullMidGameFailsTheCommitAndKeepsTheOneBefore) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  OpenWithSamples(path, 1, 2);  // a clean exit: the journal is empty when play resumes
  auto store = OpenWithSamples(path, 3, 4);
  ASSERT_NE(store, nullptr);
  {
    const DiskFull full(1);
    for (std::int64_t n : {5, 6}) {  // 6 finishes a game, which must not be kept either
      EXPECT_FALSE(store->Commit(SampleCommit(n).View())) << n;
      EXPECT_FALSE(store->LastError().empty());
      EXPECT_EQ(store->Load(), SampleCommit(4).AsSaved());
      EXPECT_EQ(store->Recall(10).size(), 1u);
    }
    // A record larger than SQLite's page cache reaches the disk before the transaction ends,
    // so this one fails part way through rather than at its end.
    const SampleCommit next(6);
    const std::vector<std::uint8_t> large(4 << 20, 0x5A);
    EXPECT_FALSE(
        store->Commit(Change{next.state, next.settings, next.meters, PlayedGame{9, 1, large}}));
    EXPECT_EQ(store->Load(), SampleCommit(4).AsSaved());
  }
  EXPECT_TRUE(store->Commit(SampleCommit(7).View())) << store->LastError();
  store.reset();

  auto reopened = OpenWithSamples(path, 0, -1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Load(), SampleCommit(7).AsSaved());
  EXPECT_EQ(reopened->Recall(10).size(), 1u);
  EXPECT_EQ(SqlText(path, "PRAGMA integrity_check"), "ok");
}

// A statement failing inside the transaction, after the state is written and before the game
// is: neither is kept, and the next commit starts clean. A trigger stands in for the failure.
TEST(SqliteStoreFaults, AFailurePartWayThroughACommitKeepsNoneOfIt) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  OpenWithSamples(path, 1, 2);
  Sql(path,
      "CREATE TRIGGER refuse BEFORE INSERT ON games WHEN length(NEW.record) = 13 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  auto store = OpenWithSamples(path, 0, -1);
  ASSERT_NE(store, nullptr);

  const SampleCommit next(3);
  const std::vector<std::uint8_t> refused(13, 1);
  EXPECT_FALSE(
      store->Commit(Change{next.state, next.settings, next.meters, PlayedGame{1, 1, refused}}));
  EXPECT_TRUE(Contains(store->LastError(), "refused")) << store->LastError();
  EXPECT_EQ(store->Load(), SampleCommit(2).AsSaved());
  EXPECT_TRUE(store->Commit(SampleCommit(4).View())) << store->LastError();
  store.reset();

  auto reopened = OpenWithSamples(path, 0, -1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Load(), SampleCommit(4).AsSaved());
  EXPECT_TRUE(reopened->Recall(10).empty());
}

// ---- Damaged files: moved aside whole, and a fresh store started

struct Damage {
  const char* name;
  const char* reason;  // part of the message that says what was found
  std::function<void(const std::string& path)> make;
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its pointers, which differ from one build to the next.
void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::uint8_t> Garbage(std::size_t size) {
  std::mt19937 rng(7);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

// A good store with a few games in it, closed cleanly.
void GoodStore(const std::string& path) {
  OpenWithSamples(path, 1, 30);
}

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWholeAndAFreshStoreStarted) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  GetParam().make(path);
  const std::vector<std::uint8_t> before = ReadBytes(path);

  OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::StartedAfresh) << opened.message;
  EXPECT_TRUE(Contains(opened.message, GetParam().reason)) << opened.message;
  ASSERT_NE(opened.store, nullptr);
  EXPECT_TRUE(opened.store->Keeps());
  EXPECT_EQ(opened.store->Load(), std::nullopt);

  std::vector<std::string> aside;
  for (const std::string& name : Listing(dir.Path())) {
    if (name.starts_with("velquara.db.damaged-")) aside.push_back(name);
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(Contains(opened.message, aside[0])) << opened.message;
  EXPECT_EQ(ReadBytes(dir / aside[0]), before);

  EXPECT_TRUE(opened.store->Commit(SampleCommit(1).View())) << opened.store->LastError();
  opened.store.reset();
  EXPECT_NE(OpenWithSamples(path, 2, 2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStoreFaults, DamagedStore,
    testing::Values(
        Damage{"Garbage", "not a database",
               [](const std::string& path) { WriteBytes(path, Garbage(10000)); }},
        Damage{"PagesOverwritten", "integrity check",
               [](const std::string& path) {
                 GoodStore(path);
                 std::vector<std::uint8_t> bytes = ReadBytes(path);
                 ASSERT_GT(bytes.size(), 4096u);
                 const std::vector<std::uint8_t> noise = Garbage(bytes.size() - 4096);
                 std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
                 WriteBytes(path, bytes);
               }},
        Damage{"SomeoneElsesTables", "not this game's",
               [](const std::string& path) {
                 Sql(path, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x');");
               }},
        Damage{"TablesWithoutTheirColumns", "not as this game keeps them",
               [](const std::string& path) {
                 Sql(path,
                     "CREATE TABLE current (id INTEGER PRIMARY KEY, state BLOB);"
                     "CREATE TABLE games (number INTEGER PRIMARY KEY, record BLOB);"
                     "PRAGMA user_version = 2;");
               }},
        Damage{"TextWhereBytesBelong", "not in bytes",
               [](const std::string& path) {
                 GoodStore(path);
                 Sql(path, "UPDATE current SET state = 'a state';");
               }},
        Damage{"AMeterThatIsNotACount", "won meter",
               [](const std::string& path) {
                 GoodStore(path);
                 Sql(path, "UPDATE current SET won = 'lots';");
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteStoreFaults, AsideNeverTakesANameAlreadyThere) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  WriteBytes(path, Garbage(5000));
  // Whatever second the move happens in, its first choice of name is taken.
  std::vector<std::string> taken;
  for (std::time_t t = std::time(nullptr) - 1; t <= std::time(nullptr) + 3; ++t) {
    char stamp[32];
    std::tm local{};
    ::localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    taken.push_back(path + ".damaged-" + stamp);
    WriteBytes(taken.back(), {42});
  }

  const OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::StartedAfresh) << opened.message;
  for (const std::string& file : taken) {
    EXPECT_EQ(ReadBytes(file), (std::vector<std::uint8_t>{42})) << file;
  }
  std::vector<std::string> aside;
  for (const std::string& name : Listing(dir.Path())) {
    if (name.starts_with("velquara.db.damaged-") &&
        std::find(taken.begin(), taken.end(), dir / name) == taken.end()) {
      aside.push_back(dir / name);
    }
  }
  ASSERT_EQ(aside.size(), 1u) << opened.message;
  EXPECT_EQ(ReadBytes(aside[0]), Garbage(5000));
}

// Killed between moving a store aside and its journal: the journal holds the last commits, and
// SQLite would delete it beside an empty file, so it is moved aside too.
TEST(SqliteStoreFaults, AJournalWithoutItsFileIsMovedAside) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  std::vector<std::uint8_t> journal;
  {
    auto store = OpenWithSamples(path, 1, 3);
    ASSERT_NE(store, nullptr);
    journal = ReadBytes(path + "-wal");
  }
  ASSERT_FALSE(journal.empty());
  ASSERT_EQ(std::rename(path.c_str(), (dir / "elsewhere.db").c_str()), 0);
  WriteBytes(path + "-wal", journal);

  const OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::StartedAfresh) << opened.message;
  EXPECT_TRUE(Contains(opened.message, "journal")) << opened.message;
  bool found = false;
  for (const std::string& name : Listing(dir.Path())) {
    if (name.starts_with("velquara.db.damaged-") && name.ends_with("-wal")) {
      found = true;
      EXPECT_EQ(ReadBytes(dir / name), journal);
    }
  }
  EXPECT_TRUE(found) << opened.message;
}

// The game found a state it cannot decode: the file goes aside with its journal, so the copy
// still opens and holds the last commit; the game plays on in a fresh store.
TEST(SqliteStoreFaults, MoveAsideKeepsTheOldContentsWhole) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  auto store = OpenWithSamples(path, 1, 5);
  ASSERT_NE(store, nullptr);

  const AsideResult aside = store->MoveAside("the state does not decode");
  ASSERT_TRUE(aside.ok) << aside.message;
  EXPECT_TRUE(Contains(aside.message, "the state does not decode")) << aside.message;
  EXPECT_EQ(store->Load(), std::nullopt);

  std::string copy;
  for (const std::string& name : Listing(dir.Path())) {
    if (name.starts_with("velquara.db.damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      copy = dir / name;
    }
  }
  ASSERT_FALSE(copy.empty()) << aside.message;
  EXPECT_TRUE(Contains(aside.message, copy)) << aside.message;
  EXPECT_EQ(SqlText(copy, "SELECT hex(state) FROM current"),
            SqlText(
                ":memory:", "SELECT hex(X'" + [] {
                  std::string hex;
                  char byte[3];
                  for (std::uint8_t b : SampleCommit(5).state) {
                    std::snprintf(byte, sizeof byte, "%02X", b);
                    hex += byte;
                  }
                  return hex;
                }() + "')"));
  EXPECT_EQ(SqlText(copy, "SELECT count(*) FROM games"), "1");

  ASSERT_TRUE(store->Commit(SampleCommit(1).View())) << store->LastError();
  store.reset();
  auto reopened = OpenWithSamples(path, 0, -1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Load(), SampleCommit(1).AsSaved());
}

// ---- A newer version's store: refused, and left exactly as it was

TEST(SqliteStoreFaults, ANewerVersionsStoreIsLeftUntouched) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  GoodStore(path);
  Sql(path, "PRAGMA user_version = " + std::to_string(kStoreSchemaVersion + 1));
  const std::vector<std::uint8_t> before = ReadBytes(path);
  const std::vector<std::string> files = Listing(dir.Path());

  for (int run = 0; run < 2; ++run) {
    const OpenResult opened = OpenSqliteStore(path);
    EXPECT_EQ(opened.outcome, OpenOutcome::NewerVersion) << opened.message;
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_TRUE(Contains(opened.message, "newer version")) << opened.message;
    EXPECT_TRUE(Contains(opened.message, std::to_string(kStoreSchemaVersion + 1)))
        << opened.message;
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(Listing(dir.Path()), files);
}

// ---- A second copy of the game

TEST(SqliteStoreFaults, ASecondOpeningInTheSameProcessIsRefused) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  auto first = OpenWithSamples(path, 1, 2);
  ASSERT_NE(first, nullptr);

  const OpenResult second = OpenSqliteStore(path);
  EXPECT_EQ(second.outcome, OpenOutcome::AlreadyRunning) << second.message;
  EXPECT_EQ(second.store, nullptr);
  EXPECT_TRUE(Contains(second.message, "another copy")) << second.message;

  // The first plays on as if nothing happened, and once it is gone the store opens again.
  EXPECT_TRUE(first->Commit(SampleCommit(3).View())) << first->LastError();
  EXPECT_EQ(first->Load(), SampleCommit(3).AsSaved());
  first.reset();
  auto again = OpenWithSamples(path, 4, 4);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Recall(10).size(), 1u);
}

TEST(SqliteStoreFaults, ASecondCopyInAnotherProcessIsRefused) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  auto first = OpenWithSamples(path, 1, 2);
  ASSERT_NE(first, nullptr);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const OpenResult second = OpenSqliteStore(path);
    ::_exit(static_cast<int>(second.outcome));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(OpenOutcome::AlreadyRunning));
  EXPECT_TRUE(first->Commit(SampleCommit(3).View())) << first->LastError();
}

// ---- Crashes

// A copy of the game that opens the store, carries on from what it holds and commits until it
// is killed, telling `out` the number of each commit once Commit has returned.
[[noreturn]] void CommitUntilKilled(const std::string& path, int out) {
  const OpenResult opened = OpenSqliteStore(path);
  if (opened.outcome != OpenOutcome::Opened) ::_exit(3);
  const std::optional<Saved> saved = opened.store->Load();
  std::int64_t n = saved ? SampleNumber(saved->state) : 0;
  for (;;) {
    ++n;
    if (!opened.store->Commit(SampleCommit(n).View())) ::_exit(4);
    if (::write(out, &n, sizeof n) != sizeof n) ::_exit(5);
  }
}

// Killed at random moments, in the middle of opening, of migrating or of a commit, the store
// always opens again intact, holding the last commit it reported or the one under way, with
// every finished game once and the meters never behind.
TEST(SqliteStoreCrash, KilledAtRandomMomentsTheLastCommitStands) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> delayUs(0, 25000);
  std::int64_t kept = 0;  // the commit the store held after the last kill
  AccountingMeters metersBefore;
  constexpr int kKills = 40;

  for (int round = 0; round < kKills; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      CommitUntilKilled(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the copy gave up with exit "
                                     << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::int64_t reported = kept;
    for (std::int64_t n = 0; ::read(pipeFds[0], &n, sizeof n) == sizeof n;) reported = n;
    ::close(pipeFds[0]);

    const OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << "round " << round << ": " << opened.message;
    EXPECT_EQ(SqlText(path, "PRAGMA integrity_check"), "ok") << "round " << round;
    const std::optional<Saved> saved = opened.store->Load();
    const std::int64_t n = saved ? SampleNumber(saved->state) : 0;
    ASSERT_GE(n, reported) << "round " << round << ": a reported commit was lost";
    ASSERT_LE(n, reported + 1) << "round " << round;
    if (n > 0) {
      ASSERT_EQ(saved, SampleCommit(n).AsSaved()) << "round " << round;
    }
    for (const auto& [name, field] : kMeters) {
      EXPECT_GE(saved ? saved->meters.*field : 0, metersBefore.*field) << name;
    }
    const std::vector<GameRecord> games = opened.store->Recall(static_cast<std::size_t>(n));
    ASSERT_EQ(games.size(), static_cast<std::size_t>(n / 3)) << "round " << round;
    for (std::size_t i = 0; i < games.size(); ++i) {
      EXPECT_EQ(games[i].record, SampleCommit(3 * (n / 3 - static_cast<std::int64_t>(i))).record)
          << "round " << round << ", game " << i;
    }
    kept = n;
    if (saved) metersBefore = saved->meters;
  }
  // Enough commits went through for the kills to have met some of them under way.
  EXPECT_GE(kept, kKills / 2);
}

// ---- Older layouts

TEST(SqliteStoreMigration, OpensTheFirstLayoutWithNothingLost) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  const std::vector<std::uint8_t> sql = ReadBytes(VELQUARA_SOURCE_DIR "/tests/store/version1.sql");
  ASSERT_FALSE(sql.empty());
  Sql(path, std::string(sql.begin(), sql.end()));

  OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  const Saved expected{{0x56, 0x51, 0x47, 0x53, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05},
                       {0x0A, 0x0B, 0x0C},
                       AccountingMeters{(1ull << 63) + 7, 3400, 2900, 400, 800, 170, 30, 12}};
  EXPECT_EQ(opened.store->Load(), expected);
  const std::vector<GameRecord> games = opened.store->Recall(10);
  EXPECT_EQ(games, (std::vector<GameRecord>{{5, 1700000120005, {0xCC, 0x03, 0x03, 0x03}},
                                            {2, 1700000060002, {0xBB, 0x02, 0x02}},
                                            {1, 1700000000001, {0xAA, 0x01}}}));

  // Play carries on from it: a game kept again under its number replaces its record, a new
  // number follows the others.
  AccountingMeters more = expected.meters;
  more.games += 1;
  const std::vector<std::uint8_t> again{0xCC, 0x04};
  const std::vector<std::uint8_t> record{0xDD};
  ASSERT_TRUE(opened.store->Commit(
      Change{expected.state, expected.settings, more, PlayedGame{5, 1700000120005, again}}))
      << opened.store->LastError();
  ASSERT_TRUE(opened.store->Commit(
      Change{expected.state, expected.settings, more, PlayedGame{6, 1700000180000, record}}))
      << opened.store->LastError();
  EXPECT_EQ(opened.store->Recall(2),
            (std::vector<GameRecord>{{6, 1700000180000, record}, {5, 1700000120005, again}}));
  opened.store.reset();
  EXPECT_EQ(SqlText(path, "PRAGMA user_version"), std::to_string(kStoreSchemaVersion));
}

}  // namespace
}  // namespace velquara
