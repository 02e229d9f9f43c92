#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "platform/store/CheckChange.h"
#include "platform/store/NullStore.h"

namespace velquara {
namespace {

// ---- Files

std::string ErrnoText(int error) {
  return std::strerror(error);
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates `folder` and whatever above it is missing, readable by the user alone: what is
// kept there is the player's money. Folders that already exist keep their permissions.
std::string MakeFolders(const std::string& folder) {
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create " + part + ": " + ErrnoText(errno);
    }
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return "cannot reach " + folder + ": " + ErrnoText(errno);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  return {};
}

// A new or renamed file is only sure to outlast a power cut once its folder has been synced.
void SyncFolder(const std::string& folder) {
  const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.Get());
}

// Renames without ever replacing a file already at `to`. Returns 0 or an errno.
int MoveNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A filesystem without RENAME_NOREPLACE: a hard link refuses an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());  // only the name just added; the file keeps its first one
    return error;
  }
  return 0;
}

// SQLite's own files beside the store, in the order they are moved: the main file first, so
// that a crash part way leaves a journal without its file, which the next start moves aside
// too, and never a file without the journal that completes it.
constexpr std::array<const char*, 4> kStoreFiles{"", "-wal", "-shm", "-journal"};

struct Moved {
  bool ok = false;
  std::string text;  // the new name, or why nothing could be moved
};

// Puts the store's files beside it as NAME.damaged-TIME (with -wal and -shm kept next to it,
// so SQLite can still open the copy), under a name no file has yet.
Moved MoveStoreAside(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = path + ".damaged-" + stamp;

  for (int n = 1; n <= 100; ++n) {
    const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : kStoreFiles) taken = taken || Exists(base + suffix);
    if (taken) continue;

    bool movedOne = false;
    bool clash = false;
    for (const char* suffix : kStoreFiles) {
      const int error = MoveNoReplace(path + suffix, base + suffix);
      if (error == ENOENT) continue;
      if (error == EEXIST && !movedOne) {
        clash = true;  // the name was taken since it was looked at: try the next
        break;
      }
      if (error != 0) {
        SyncFolder(FolderOf(path));
        return {false,
                "cannot move " + path + suffix + " to " + base + suffix + ": " + ErrnoText(error)};
      }
      movedOne = true;
    }
    if (clash) continue;
    SyncFolder(FolderOf(path));
    return {true, base};
  }
  return {false, "every name for it beside " + path + " is taken"};
}

// The layout version in the file's header (a big-endian 32-bit number at byte 60), read
// without SQLite, which would make a journal and an index beside a file it only reads. Nothing
// when the header cannot settle it: a short or foreign file, or a journal that may change it.
std::optional<std::int32_t> HeaderVersion(const std::string& path) {
  struct stat wal {};
  if (Exists(path + "-journal") ||
      (::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0)) {
    return std::nullopt;
  }
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  std::array<unsigned char, 100> header{};
  if (!fd || ::read(fd.Get(), header.data(), header.size()) != std::ssize(header) ||
      std::memcmp(header.data(), "SQLite format 3", 16) != 0) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(std::uint32_t{header[60]} << 24 |
                                   std::uint32_t{header[61]} << 16 |
                                   std::uint32_t{header[62]} << 8 | std::uint32_t{header[63]});
}

std::string NewerText(std::int64_t version) {
  return "its layout is version " + std::to_string(version) + ", and this version reads " +
         std::to_string(kStoreSchemaVersion) + " and older";
}

// ---- SQLite

// Whether a failure is the place's fault (permissions, space, the disk, memory) rather than
// contents that are not a store of this game's: those are moved aside, these left alone.
bool IsPlaceFault(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOLFS:
    case SQLITE_AUTH: return true;
    default: return false;
  }
}

// What the player is told of a failed write.
KeepFault FaultOf(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL: return KeepFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_AUTH: return KeepFault::ReadOnly;
    default: return KeepFault::DiskError;
  }
}

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Finalize(); }

  int Prepare(sqlite3* db, const std::string& sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size() + 1),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* Get() const { return stmt_; }

  // Binds bytes borrowed until the statement is reset. SQLite takes a null pointer for NULL,
  // so an empty span is bound as an empty blob explicitly.
  void BindBytes(int index, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
      sqlite3_bind_zeroblob(stmt_, index, 0);
    } else {
      sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string SqlFault(sqlite3* db, int code) {
  const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return std::string(text) + " (SQLite " + std::to_string(code) + ")";
}

// The meters' columns, in the order of kMeters. SQLite's integers are signed: a meter is kept
// as the same 64 bits, so one past 2^63 reads back negative in SQL and exactly here.
constexpr std::array<const char*, kMeters.size()> kMeterColumns{
    "credit_in",       "staked", "won",        "gamble_risked",
    "gamble_returned", "games",  "free_games", "gambles",
};

// ---- Schema versions. Version 0 is an empty file; migration N takes version N to N + 1 and
// all of them run in one transaction, so a crash part way leaves the version it started from.
// A later version is one more function here, written against the tables as they stood.

int CreateVersion1(sqlite3* db) {
  return Exec(db, R"sql(
    CREATE TABLE current (
      id INTEGER PRIMARY KEY CHECK (id = 1),
      state BLOB NOT NULL,
      settings BLOB NOT NULL,
      credit_in INTEGER NOT NULL,
      staked INTEGER NOT NULL,
      won INTEGER NOT NULL,
      gamble_risked INTEGER NOT NULL,
      gamble_returned INTEGER NOT NULL,
      games INTEGER NOT NULL,
      free_games INTEGER NOT NULL,
      gambles INTEGER NOT NULL
    );
    -- AUTOINCREMENT: an id is never given twice, even once old games are let go.
    CREATE TABLE games (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      time INTEGER NOT NULL,
      record BLOB NOT NULL
    );
  )sql");
}

// Games are kept under their number, the games meter's count, so that each commit of a game
// in play replaces its record; version 1's ids carry over as numbers.
int ToVersion2(sqlite3* db) {
  return Exec(db, R"sql(
    CREATE TABLE games_by_number (
      number INTEGER PRIMARY KEY,
      time INTEGER NOT NULL,
      record BLOB NOT NULL
    );
    INSERT INTO games_by_number (number, time, record) SELECT id, time, record FROM games;
    DROP TABLE games;
    ALTER TABLE games_by_number RENAME TO games;
  )sql");
}

using Migration = int (*)(sqlite3*);
constexpr std::array<Migration, kStoreSchemaVersion> kMigrations{CreateVersion1, ToVersion2};

// ", credit_in, staked, ..." for the statements that name every meter.
std::string MeterList() {
  std::string out;
  for (const char* column : kMeterColumns) out += std::string(", ") + column;
  return out;
}

class SqliteStore final : public IStore {
 public:
  enum class Start : std::uint8_t { Ready, Damaged, Newer, Unwritable };

  SqliteStore(std::string path, Fd lock) : path_(std::move(path)), lock_(std::move(lock)) {}
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override { Close(true); }

  // Opens the file, checks it, brings it to this version and reads what it keeps. On
  // anything but Ready the connection is closed again and `why` says what was found.
  Start Open(std::string& why);
  // Opens the file read-only, as it stands, for a reader beside the game.
  Start OpenToRead(std::string& why);

  bool Keeps() const override { return db_ != nullptr; }
  KeepFault Fault() const override { return fault_; }
  std::optional<Saved> Load() const override { return saved_; }
  bool Commit(const Change& change) override;
  std::vector<GameRecord> Recall(std::size_t count) override;
  AsideResult MoveAside(std::string_view reason) override;
  const std::string& LastError() const override { return error_; }

 private:
  Start Fail(Start kind, std::string& why, std::string text) {
    why = std::move(text);
    Close(false);
    return kind;
  }
  Start FailSql(int code, std::string& why, const std::string& doing) {
    return Fail(IsPlaceFault(code) ? Start::Unwritable : Start::Damaged, why,
                doing + ": " + SqlFault(db_, code));
  }
  int QueryInt(const char* sql, std::int64_t& value);
  Start Migrate(std::int64_t from, std::string& why);
  Start Prepare(std::string& why);
  Start ReadCurrent(std::string& why);
  bool Step(Statement& statement);
  bool Abandon();
  void Close(bool checkpoint);

  std::string path_;
  Fd lock_;  // held for the store's life: one copy of the game per store
  sqlite3* db_ = nullptr;
  Statement begin_, commit_, rollback_, save_, addGame_, pruneGames_, recall_;
  std::optional<Saved> saved_;
  std::string error_;
  std::string stepError_;
  int stepCode_ = SQLITE_OK;
  KeepFault fault_ = KeepFault::None;
};

int SqliteStore::QueryInt(const char* sql, std::int64_t& value) {
  Statement q;
  int rc = q.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(q.Get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = sqlite3_column_int64(q.Get(), 0);
  return SQLITE_OK;
}

SqliteStore::Start SqliteStore::Open(std::string& why) {
  struct stat file {};
  const bool haveMain = ::stat(path_.c_str(), &file) == 0;
  if (haveMain && !S_ISREG(file.st_mode)) {
    return Fail(Start::Unwritable, why, path_ + " is not a file");
  }
  struct stat wal {};
  if ((!haveMain || file.st_size == 0) && ::stat((path_ + "-wal").c_str(), &wal) == 0 &&
      wal.st_size > 0) {
    // SQLite would delete a journal it finds beside an empty file; it holds the last commits.
    return Fail(Start::Damaged, why, "its journal is there but its main file is not");
  }
  if (const auto version = HeaderVersion(path_); version && *version > kStoreSchemaVersion) {
    return Fail(Start::Newer, why, NewerText(*version));
  }
  if (!haveMain) {
    // Made here rather than by SQLite so that it and its journals are the user's alone.
    const Fd made(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!made) return Fail(Start::Unwritable, why, "cannot create it: " + ErrnoText(errno));
    SyncFolder(FolderOf(path_));
  }

  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return FailSql(rc, why, "cannot open it");
  sqlite3_extended_result_codes(db_, 1);
  // Until the contents are known to be ours and of this version, closing must not fold the
  // journal into the file: a newer version's store or a damaged one is left as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    return Fail(Start::Unwritable, why, "the file is read-only");
  }

  std::int64_t version = 0;
  if ((rc = QueryInt("PRAGMA user_version", version)) != SQLITE_OK) {
    return FailSql(rc, why, "cannot read it");
  }
  if (version > kStoreSchemaVersion) {
    return Fail(Start::Newer, why, NewerText(version));
  }
  if (version < 0) {
    return Fail(Start::Damaged, why, "its layout version is " + std::to_string(version));
  }
  {
    Statement check;
    if ((rc = check.Prepare(db_, "PRAGMA integrity_check(1)")) != SQLITE_OK ||
        (rc = sqlite3_step(check.Get())) != SQLITE_ROW) {
      return FailSql(rc, why, "cannot check it");
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
      return Fail(Start::Damaged, why,
                  std::string("integrity check: ") + (verdict ? verdict : "no answer"));
    }
  }
  std::int64_t tables = 0;
  if ((rc = QueryInt("SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) {
    return FailSql(rc, why, "cannot read its tables");
  }
  if (version == 0 && tables > 0) {
    return Fail(Start::Damaged, why, "it holds tables that are not this game's");
  }

  if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
    return FailSql(rc, why, "cannot set it up");
  }
  // A migration that fails is rolled back whole; a file that turns out not to be a store of
  // this game's is moved aside as it was found.
  if (version < kStoreSchemaVersion) {
    if (const Start s = Migrate(version, why); s != Start::Ready) return s;
  }
  if (const Start s = Prepare(why); s != Start::Ready) return s;
  if (const Start s = ReadCurrent(why); s != Start::Ready) return s;
  // Only now written to: each commit is synced to the journal before Commit returns, the main
  // file catches up at checkpoints, and a crash between the two loses nothing.
  if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) {
    return FailSql(rc, why, "cannot set it up");
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Start::Ready;
}

SqliteStore::Start SqliteStore::Migrate(std::int64_t from, std::string& why) {
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return FailSql(rc, why, "cannot bring it up to date");
  for (auto v = static_cast<std::size_t>(from); v < kMigrations.size() && rc == SQLITE_OK; ++v) {
    rc = kMigrations[v](db_);
  }
  if (rc == SQLITE_OK) {
    const std::string set = "PRAGMA user_version = " + std::to_string(kStoreSchemaVersion);
    rc = Exec(db_, set.c_str());
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    std::string text = "cannot bring it up to date from version " + std::to_string(from) + ": " +
                       SqlFault(db_, rc);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return Fail(IsPlaceFault(rc) ? Start::Unwritable : Start::Damaged, why, std::move(text));
  }
  return Start::Ready;
}

SqliteStore::Start SqliteStore::Prepare(std::string& why) {
  std::string save =
      "INSERT OR REPLACE INTO current (id, state, settings" + MeterList() + ") VALUES (1, ?, ?";
  for (std::size_t i = 0; i < kMeterColumns.size(); ++i) save += ", ?";
  save += ")";
  const std::pair<Statement*, std::string> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&save_, save},
      {&addGame_, "INSERT OR REPLACE INTO games (number, time, record) VALUES (?, ?, ?)"},
      {&pruneGames_, "DELETE FROM games WHERE number <= ?"},
      {&recall_, "SELECT number, time, record FROM games ORDER BY number DESC LIMIT ?"},
  };
  for (const auto& [statement, sql] : statements) {
    if (const int rc = statement->Prepare(db_, sql); rc != SQLITE_OK) {
      // A table or column missing: a file of this version in name only.
      return FailSql(rc, why, "its tables are not as this game keeps them");
    }
  }
  return Start::Ready;
}

SqliteStore::Start SqliteStore::ReadCurrent(std::string& why) {
  Statement read;
  const std::string sql = "SELECT state, settings" + MeterList() + " FROM current";
  int rc = read.Prepare(db_, sql);
  if (rc != SQLITE_OK) return FailSql(rc, why, "its tables are not as this game keeps them");
  rc = sqlite3_step(read.Get());
  if (rc == SQLITE_DONE) {
    saved_.reset();
    return Start::Ready;
  }
  if (rc != SQLITE_ROW) return FailSql(rc, why, "cannot read what it keeps");
  sqlite3_stmt* row = read.Get();
  Saved saved;
  for (int column : {0, 1}) {
    if (sqlite3_column_type(row, column) != SQLITE_BLOB) {
      return Fail(Start::Damaged, why, "what it keeps is not in bytes");
    }
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    (column == 0 ? saved.state : saved.settings).assign(bytes, bytes + size);
  }
  for (std::size_t i = 0; i < kMeters.size(); ++i) {
    const int column = 2 + static_cast<int>(i);
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) {
      return Fail(Start::Damaged, why,
                  "the " + std::string(kMeters[i].first) + " meter does not hold a count");
    }
    saved.meters.*kMeters[i].second = static_cast<std::uint64_t>(sqlite3_column_int64(row, column));
  }
  if ((rc = sqlite3_step(row)) != SQLITE_DONE) {
    return Fail(Start::Damaged, why, "it keeps more than one game in progress");
  }
  saved_ = std::move(saved);
  return Start::Ready;
}

bool SqliteStore::Step(Statement& statement) {
  const int rc = sqlite3_step(statement.Get());
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    stepError_ = SqlFault(db_, rc);
    stepCode_ = rc;
  }
  sqlite3_reset(statement.Get());
  sqlite3_clear_bindings(statement.Get());
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStore::Abandon() {
  error_ = "the commit was not kept: " + stepError_;
  fault_ = FaultOf(stepCode_);
  // Some failures end the transaction themselves; the rest are rolled back here.
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  return false;
}

bool SqliteStore::Commit(const Change& change) {
  if (db_ == nullptr) return false;  // error_ says why since the store stopped keeping
  if (std::string why = RefuseChange(saved_ ? &saved_->meters : nullptr, change); !why.empty()) {
    error_ = "the commit was refused: " + std::move(why);
    return false;
  }
  // Made before the transaction, so that once it commits nothing is left that can fail.
  Saved next{{change.state.begin(), change.state.end()},
             {change.settings.begin(), change.settings.end()},
             change.meters};

  if (!Step(begin_)) return Abandon();
  save_.BindBytes(1, change.state);
  save_.BindBytes(2, change.settings);
  for (std::size_t i = 0; i < kMeters.size(); ++i) {
    sqlite3_bind_int64(save_.Get(), 3 + static_cast<int>(i),
                       static_cast<sqlite3_int64>(change.meters.*kMeters[i].second));
  }
  if (!Step(save_)) return Abandon();
  if (change.game) {
    sqlite3_bind_int64(addGame_.Get(), 1, change.game->number);
    sqlite3_bind_int64(addGame_.Get(), 2, change.game->time);
    addGame_.BindBytes(3, change.game->record);
    if (!Step(addGame_)) return Abandon();
    sqlite3_bind_int64(pruneGames_.Get(), 1, change.game->number - kHistoryKept);
    if (!Step(pruneGames_)) return Abandon();
  }
  if (!Step(commit_)) return Abandon();
  saved_ = std::move(next);
  fault_ = KeepFault::None;
  return true;
}

std::vector<GameRecord> SqliteStore::Recall(std::size_t count) {
  std::vector<GameRecord> out;
  if (db_ == nullptr || count == 0) return out;
  sqlite3_stmt* q = recall_.Get();
  constexpr auto kMost = static_cast<std::size_t>(std::numeric_limits<sqlite3_int64>::max());
  sqlite3_bind_int64(q, 1, static_cast<sqlite3_int64>(count < kMost ? count : kMost));
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(q, 2));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(q, 2));
    out.push_back(GameRecord{sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1),
                             std::vector<std::uint8_t>(bytes, bytes + size)});
  }
  if (rc != SQLITE_DONE) {
    error_ = "the history could not be read: " + SqlFault(db_, rc);
    out.clear();
  }
  sqlite3_reset(q);
  return out;
}

AsideResult SqliteStore::MoveAside(std::string_view reason) {
  if (db_ == nullptr) return {false, error_};
  Close(false);  // the journal goes with the file, as it stands
  const Moved moved = MoveStoreAside(path_);
  if (!moved.ok) {
    error_ = "not keeping: " + path_ + " (" + std::string(reason) +
             ") could not be moved aside, so it is left as it is: " + moved.text;
    return {false, error_};
  }
  std::string why;
  if (Open(why) != Start::Ready) {
    error_ = "not keeping: " + path_ + " was moved aside as " + moved.text +
             ", but a fresh store could not be started: " + why;
    return {false, error_};
  }
  return {true, path_ + " (" + std::string(reason) + ") was moved aside as " + moved.text +
                    ", and a fresh store started"};
}

void SqliteStore::Close(bool checkpoint) {
  for (Statement* s : {&begin_, &commit_, &rollback_, &save_, &addGame_, &pruneGames_, &recall_}) {
    s->Finalize();
  }
  if (db_ == nullptr) return;
  if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // _v2: a failure found while reading may still hold a statement of its own, which then
  // closes the connection as it goes, before the caller moves any file.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  saved_.reset();
}

SqliteStore::Start SqliteStore::OpenToRead(std::string& why) {
  struct stat file {};
  if (::stat(path_.c_str(), &file) != 0) return Fail(Start::Unwritable, why, ErrnoText(errno));
  if (!S_ISREG(file.st_mode)) return Fail(Start::Unwritable, why, "not a file");
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return FailSql(rc, why, "cannot open it");
  sqlite3_extended_result_codes(db_, 1);
  std::int64_t version = 0;
  if ((rc = QueryInt("PRAGMA user_version", version)) != SQLITE_OK) {
    return FailSql(rc, why, "cannot read it");
  }
  if (version > kStoreSchemaVersion) return Fail(Start::Newer, why, NewerText(version));
  if (version < kStoreSchemaVersion) {
    return Fail(Start::Damaged, why,
                version == 0 ? "it is not a store of this game"
                             : "it is kept in an older layout: start the game once to bring it "
                               "up to date");
  }
  if (const Start s = Prepare(why); s != Start::Ready) return s;
  return ReadCurrent(why);
}

}  // namespace

bool ReadSqliteStore(const std::string& path, std::size_t count, StoreContents& out,
                     std::string& error) {
  SqliteStore store(path, Fd());
  std::string why;
  if (store.OpenToRead(why) != SqliteStore::Start::Ready) {
    error = path + ": " + why;
    return false;
  }
  out.saved = store.Load();
  out.games = store.Recall(count);
  if (!store.LastError().empty()) {
    error = path + ": " + store.LastError();
    return false;
  }
  return true;
}

std::string DefaultStorePath() {
  // A relative XDG_STATE_HOME is not a place anyone means to keep a game in: it would move
  // with the folder the game was started from, so it is passed over as if unset.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/velquara/velquara.db";
  }
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] == '/') {
    home = env;
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir) {
    home = user->pw_dir;
  }
  if (home.empty()) return {};
  if (home.back() == '/') home.pop_back();
  return home + "/.local/state/velquara/velquara.db";
}

OpenResult OpenSqliteStore(const std::string& path) {
  const auto notKeeping = [](std::string why, std::string message) {
    return OpenResult{OpenOutcome::NotKeeping, std::make_unique<NullStore>(std::move(why)),
                      std::move(message) + "; playing on without keeping the game"};
  };
  const auto cannot = [&](const std::string& why) {
    return notKeeping(why, "cannot keep the game in " + path + ": " + why);
  };
  if (path.empty()) {
    return notKeeping("no place for it",
                      "no place to keep the game: neither XDG_STATE_HOME "
                      "nor a home folder is known");
  }
  if (std::string why = MakeFolders(FolderOf(path)); !why.empty()) return cannot(why);

  const std::string lockPath = path + ".lock";
  Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock) return cannot("cannot create " + lockPath + ": " + ErrnoText(errno));
  // flock, not a lock SQLite takes: it belongs to this open file, so a second opening in the
  // same process is refused too, and the system lets it go when a crashed copy dies.
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return {OpenOutcome::AlreadyRunning, nullptr,
              "another copy of Velquara is playing from " + path +
                  "; only one copy at a time can keep the game there"};
    }
    return cannot("cannot lock " + lockPath + ": " + ErrnoText(errno));
  }

  auto store = std::make_unique<SqliteStore>(path, std::move(lock));
  std::string why;
  switch (store->Open(why)) {
    case SqliteStore::Start::Ready: return {OpenOutcome::Opened, std::move(store), {}};
    case SqliteStore::Start::Newer:
      return {
          OpenOutcome::NewerVersion, nullptr,
          path + " was written by a newer version of Velquara (" + why + "); it is left as it is"};
    case SqliteStore::Start::Unwritable: return cannot(why);
    case SqliteStore::Start::Damaged: break;
  }

  const Moved moved = MoveStoreAside(path);
  if (!moved.ok) {
    return cannot("it is damaged (" + why + ") and could not be moved aside, so it is left " +
                  "as it is: " + moved.text);
  }
  std::string again;
  if (store->Open(again) != SqliteStore::Start::Ready) {
    return cannot("it was damaged (" + why + ") and moved aside as " + moved.text +
                  ", but a fresh store could not be started: " + again);
  }
  return {OpenOutcome::StartedAfresh, std::move(store),
          path + " was damaged (" + why + "): it was moved aside as " + moved.text +
              ", and a fresh store started"};
}

}  // namespace velquara
