#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/store/CheckChange.h"
#include "platform/store/NullStore.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreSchema.h"

namespace velquara {
namespace {

// The longest full path SQLite's files on Unix take (its MAX_PATHNAME), less one for the end.
constexpr std::size_t kSqlitePathMost = 511;

// A copy killed just before may still hold its lock until the system has reaped it.
constexpr std::chrono::milliseconds kLockWait{1500};

std::size_t FullLength(const std::string& path) {
  if (path.starts_with('/')) return path.size();
  char here[4096];
  return (::getcwd(here, sizeof here) != nullptr ? std::strlen(here) + 1 : sizeof here) +
         path.size();
}

// A path as an SQLite URI: every byte that could be read as part of the URI's syntax is
// written as %XX.
std::string Uri(const std::string& path, const char* query) {
  std::string out = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_';
    if (plain) {
      out += c;
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  if (query[0] != '\0') out += std::string("?") + query;
  return out;
}

class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close_v2(db_); }
  int Open(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (db_ != nullptr) sqlite3_extended_result_codes(db_, 1);
    return rc;
  }
  sqlite3* Get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Reads the store at `place` as it stands and writes nothing beside it: no journal, no index,
// no lock. A store with no journal is read as unchangeable (SQLite then makes nothing); one
// whose journal has its index is read through that index without writing to it, so a game
// playing on it meanwhile is met as another reader would meet it; anything else SQLite could
// only read by writing beside it (a journal without its index, a path longer than SQLite
// takes) is read from a private copy. A missing file reads as an empty store.
Found ReadStoreAt(IFiles& files, const Place& place, std::size_t count, std::optional<Saved>& saved,
                  std::vector<GameRecord>& games, std::string& why) {
  saved.reset();
  games.clear();
  const auto main = Lookup(files, place, place.name);
  const auto wal = Lookup(files, place, place.name + "-wal");
  if (!main) {
    if (wal && wal->st_size > 0) {
      why = "its journal is there but its main file is not";
      return Found::Damaged;
    }
    return Found::Ready;
  }
  if (S_ISLNK(main->st_mode)) {
    why = std::string(place.path) + " is a symbolic link";
    return Found::Unreadable;
  }
  if (!S_ISREG(main->st_mode)) {
    why = std::string(place.path) + " is not a file";
    return Found::Unreadable;
  }
  const bool hotWal = wal && wal->st_size > 0;
  const bool index = static_cast<bool>(Lookup(files, place, place.name + "-shm"));
  const bool journal = static_cast<bool>(Lookup(files, place, place.name + "-journal"));
  bool copy = journal || (hotWal && !index) || FullLength(place.path) > kSqlitePathMost;

  for (;;) {
    PrivateCopy made;
    Connection db;
    int rc = SQLITE_OK;
    if (copy) {
      if (std::string fault = made.Make(files, place); !fault.empty()) {
        why = fault;
        return Found::Unreadable;
      }
      // The copy is the process's own: SQLite may finish its journal there.
      rc = db.Open(Uri(made.Path(), ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    } else {
      rc = db.Open(Uri(place.path, wal ? "mode=ro&readonly_shm=1" : "mode=ro&immutable=1"),
                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
    }
    std::int64_t version = 0;
    Found found = Found::Unreadable;
    if (rc != SQLITE_OK) {
      why = "cannot open it: " + SqlFault(db.Get(), rc);
      found = IsPlaceFault(rc) ? Found::Unreadable : Found::Damaged;
    } else if ((found = CheckVersion(db.Get(), version, why)) == Found::Ready) {
      found = ReadContents(db.Get(), version, count, saved, games, why);
    }
    // What SQLite cannot read in place for want of writing beside it, it reads from a copy.
    if (found != Found::Unreadable || copy) return found;
    copy = true;
  }
}

class SqliteStore final : public IStore {
 public:
  SqliteStore(std::unique_ptr<IFiles> own, IFiles& files, Place place)
      : own_(std::move(own)), files_(files), place_(std::move(place)) {}
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override { Close(true); }

  // Takes the lock, opens the file for writing when it can and for reading when it cannot,
  // moving damaged contents aside: all that opening the store means to the game.
  OpenResult Start();

  bool Keeps() const override { return !stopped_ && (db_ != nullptr || reading_); }
  KeepFault Fault() const override { return fault_; }
  std::optional<Saved> Load() const override { return saved_; }
  bool Commit(const Change& change) override;
  std::vector<GameRecord> Recall(std::size_t count) override;
  AsideResult MoveAside(std::string_view reason) override;
  const std::string& LastError() const override { return error_; }

 private:
  // Opens the file for writing, checks it (`check`: its integrity too), brings it to this
  // version and reads the game in progress into `found`. On anything but Ready the connection
  // is closed again, `why` says what was found, and for Unreadable openFault_ why it failed.
  Found Open(bool check, std::optional<Saved>& found, std::string& why);
  Found Fail(Found kind, std::string& why, std::string text);
  Found FailSql(int code, std::string& why, const std::string& doing);
  // Damaged contents go aside and a fresh store starts in their place.
  AsideResult PutAside(const std::string& reason);
  // For a store that was read but could not be written: the place looked at again, cheaply
  // first, and opened for writing when it can be, if it still holds what was read.
  bool TryWritingAgain();
  // Why the place cannot be written, or "" when it looks as if it can.
  std::string WhyNotWritable();
  bool Step(Statement& statement);
  bool Abandon();
  void Close(bool checkpoint);

  std::unique_ptr<IFiles> own_;
  IFiles& files_;
  Place place_;
  Lock lock_;  // held for the store's life: one copy of the game per store
  sqlite3* db_ = nullptr;
  Statement begin_, commit_, rollback_, save_, addGame_, pruneGames_, recall_;
  std::optional<Saved> saved_;
  bool reading_ = false;          // read, and not written to yet: see TryWritingAgain
  std::vector<GameRecord> read_;  // the history as read, while reading_
  bool stopped_ = false;          // contents that could not be moved aside: never written
  std::string error_;
  std::string stepError_;
  int stepCode_ = SQLITE_OK;
  KeepFault fault_ = KeepFault::None;
  KeepFault openFault_ = KeepFault::ReadOnly;
};

Found SqliteStore::Fail(Found kind, std::string& why, std::string text) {
  why = std::move(text);
  if (kind == Found::Unreadable && db_ != nullptr) {
    openFault_ = FaultOf(SQLITE_IOERR, sqlite3_system_errno(db_));
  }
  Close(false);
  return kind;
}

Found SqliteStore::FailSql(int code, std::string& why, const std::string& doing) {
  if (db_ != nullptr) openFault_ = FaultOf(code, sqlite3_system_errno(db_));
  std::string text = doing + ": " + SqlFault(db_, code);
  why = std::move(text);
  Close(false);
  return IsPlaceFault(code) ? Found::Unreadable : Found::Damaged;
}

Found SqliteStore::Open(bool check, std::optional<Saved>& found, std::string& why) {
  openFault_ = KeepFault::ReadOnly;
  const auto file = Lookup(files_, place_, place_.name);
  if (file && !S_ISREG(file->st_mode)) {
    return Fail(Found::Unreadable, why, std::string(place_.path) + " is not a file");
  }
  const auto wal = Lookup(files_, place_, place_.name + "-wal");
  if ((!file || file->st_size == 0) && wal && wal->st_size > 0) {
    // SQLite would delete a journal it finds beside an empty file; it holds the last commits.
    return Fail(Found::Damaged, why, "its journal is there but its main file is not");
  }
  if (const auto version = HeaderVersion(files_, place_);
      version && *version > kStoreSchemaVersion) {
    return Fail(Found::Newer, why, NewerText(*version));
  }
  if (!file) {
    // Made here rather than by SQLite so that it and its journals are the user's alone.
    const Fd made(files_.OpenAt(place_.folder.Get(), place_.name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!made) {
      openFault_ = FaultOf(0, errno);
      return Fail(Found::Unreadable, why, "cannot create it: " + ErrnoText(errno));
    }
    files_.Sync(place_.folder.Get());
  }

  // By its path, which SQLite needs for its journals; the folder it names was checked through
  // the one held open, and no one else can write there, so it holds the file checked.
  int rc =
      sqlite3_open_v2(place_.path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return FailSql(rc, why, "cannot open it");
  sqlite3_extended_result_codes(db_, 1);
  // Until the contents are known to be ours and of this version, closing must not fold the
  // journal into the file: a newer version's store or a damaged one is left as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    return Fail(Found::Unreadable, why, "the file is read-only");
  }

  std::int64_t version = 0;
  if (const Found f = CheckVersion(db_, version, why); f != Found::Ready) {
    if (f == Found::Unreadable) openFault_ = FaultOf(SQLITE_IOERR, sqlite3_system_errno(db_));
    return Fail(f, why, why);
  }
  if (check) {
    Statement verdict;
    if ((rc = verdict.Prepare(db_, "PRAGMA integrity_check(1)")) != SQLITE_OK ||
        (rc = sqlite3_step(verdict.Get())) != SQLITE_ROW) {
      return FailSql(rc, why, "cannot check it");
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(verdict.Get(), 0));
    if (text == nullptr || std::strcmp(text, "ok") != 0) {
      return Fail(Found::Damaged, why,
                  std::string("integrity check: ") + (text ? text : "no answer"));
    }
  }
  if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
    return FailSql(rc, why, "cannot set it up");
  }
  // A migration that fails is rolled back whole; a file that turns out not to be a store of
  // this game's is moved aside as it was found.
  if (version < kStoreSchemaVersion) {
    if ((rc = Migrate(db_, version)) != SQLITE_OK) {
      std::string doing = "cannot bring it up to date from version " + std::to_string(version);
      const int systemError = sqlite3_system_errno(db_);
      std::string text = doing + ": " + SqlFault(db_, rc);
      if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
      openFault_ = FaultOf(rc, systemError);
      return Fail(IsPlaceFault(rc) ? Found::Unreadable : Found::Damaged, why, std::move(text));
    }
  }
  const std::pair<Statement*, std::string> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},     {&rollback_, "ROLLBACK"},
      {&save_, SaveSql()},          {&addGame_, kAddGameSql}, {&pruneGames_, kPruneGamesSql},
      {&recall_, kRecallSql},
  };
  for (const auto& [statement, sql] : statements) {
    if (rc = statement->Prepare(db_, sql); rc != SQLITE_OK) {
      // A table or column missing: a file of this version in name only.
      return FailSql(rc, why, "its tables are not as this game keeps them");
    }
  }
  std::vector<GameRecord> none;
  if (const Found f = ReadContents(db_, kStoreSchemaVersion, 0, found, none, why);
      f != Found::Ready) {
    return Fail(f, why, why);
  }
  // Only now written to: each commit is synced to the journal before Commit returns, the main
  // file catches up at checkpoints, and a crash between the two loses nothing.
  if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) {
    return FailSql(rc, why, "cannot set it up");
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Found::Ready;
}

std::string SqliteStore::WhyNotWritable() {
  if (files_.AccessAt(place_.folder.Get(), ".", W_OK) != 0) {
    const std::string& path = place_.path;
    return "its folder " + std::string(path.substr(0, path.size() - place_.name.size())) +
           " cannot be written: " + ErrnoText(errno);
  }
  if (Lookup(files_, place_, place_.name) &&
      files_.AccessAt(place_.folder.Get(), place_.name.c_str(), W_OK) != 0) {
    return "the file cannot be written: " + ErrnoText(errno);
  }
  return {};
}

OpenResult SqliteStore::Start() {
  const std::string shown = std::string(place_.path);
  lock_ = TakeLock(files_, place_, kLockWait);
  if (!lock_.fd && lock_.cannot.empty()) {
    const std::string who =
        lock_.holder > 0 ? " (process " + std::to_string(lock_.holder) + ")" : std::string();
    return {OpenOutcome::AlreadyRunning, nullptr,
            "another copy of Velquara" + who + " is playing from " + shown +
                "; only one copy at a time can keep the game there"};
  }
  std::string cannot = lock_.cannot;
  KeepFault fault = KeepFault::ReadOnly;
  if (cannot.empty()) cannot = WhyNotWritable();
  if (cannot.empty()) {
    std::string why;
    switch (Open(true, saved_, why)) {
      case Found::Ready: return {OpenOutcome::Opened, nullptr, {}};
      case Found::Newer:
        return {OpenOutcome::NewerVersion, nullptr,
                shown + " was written by a newer version of Velquara (" + why +
                    "); it is left as it is"};
      case Found::Damaged: {
        const AsideResult aside = PutAside(why);
        return {aside.ok ? OpenOutcome::StartedAfresh : OpenOutcome::NotKeeping, nullptr,
                aside.ok ? aside.message : aside.message + "; playing on without keeping the game"};
      }
      case Found::Unreadable:
        cannot = why;
        fault = openFault_;
        break;
    }
  }

  std::string why;
  switch (ReadStoreAt(files_, place_, kHistoryKept, saved_, read_, why)) {
    case Found::Ready: break;
    case Found::Newer:
      return {
          OpenOutcome::NewerVersion, nullptr,
          shown + " was written by a newer version of Velquara (" + why + "); it is left as it is"};
    case Found::Damaged:
      return {OpenOutcome::NotKeeping, nullptr,
              "cannot keep the game in " + shown + ": it is damaged (" + why +
                  ") and cannot be written (" + cannot +
                  "), so it is left as it is; playing on without keeping the game"};
    case Found::Unreadable:
      return {OpenOutcome::NotKeeping, nullptr,
              "cannot keep the game in " + shown + ": " + cannot + ", nor read it: " + why +
                  "; playing on without keeping the game"};
  }
  reading_ = true;
  fault_ = fault;
  error_ = "not saving: " + shown + " cannot be written: " + cannot;
  return {OpenOutcome::ReadOnly, nullptr,
          shown + " was read, but cannot be written (" + cannot +
              "); the game plays on from it without saving until it can be written"};
}

AsideResult SqliteStore::PutAside(const std::string& reason) {
  Close(false);  // the journal goes with the file, as it stands
  reading_ = false;
  read_.clear();
  const std::string shown = std::string(place_.path);
  Moved moved;
  if (!lock_.fd) {
    moved.text = lock_.cannot;
  } else if (std::string cannot = WhyNotWritable(); !cannot.empty()) {
    moved.text = cannot;
  } else {
    moved = MoveStoreAside(files_, place_);
  }
  if (!moved.ok) {
    stopped_ = true;
    error_ = "not keeping: " + shown + " is damaged (" + reason +
             ") and could not be moved aside, so it is left as it is: " + moved.text;
    return {false, error_};
  }
  std::string why;
  std::optional<Saved> none;
  if (Open(true, none, why) != Found::Ready) {
    stopped_ = true;
    error_ = "not keeping: " + shown + " was damaged (" + reason + ") and moved aside as " +
             moved.text + ", but a fresh store could not be started: " + why;
    return {false, error_};
  }
  saved_.reset();
  fault_ = KeepFault::None;
  return {true, shown + " was damaged (" + reason + "): it was moved aside as " + moved.text +
                    ", and a fresh store started"};
}

AsideResult SqliteStore::MoveAside(std::string_view reason) {
  if (stopped_) return {false, error_};
  return PutAside(std::string(reason));
}

bool SqliteStore::TryWritingAgain() {
  if (std::string cannot = WhyNotWritable(); !cannot.empty()) {
    error_ = "not saving: " + std::string(place_.path) + " cannot be written: " + cannot;
    return false;
  }
  if (!lock_.fd) {
    Lock lock = TakeLock(files_, place_, std::chrono::milliseconds(0));
    if (!lock.fd) {
      fault_ = KeepFault::ReadOnly;
      error_ = "not saving: " + (lock.cannot.empty() ? "another copy of Velquara has taken " +
                                                           std::string(place_.path)
                                                     : lock.cannot);
      return false;
    }
    lock_ = std::move(lock);
  }
  // What was read was checked whole when it was read; what is there now need only be the
  // same, so there is no check of every page at each try.
  std::optional<Saved> found;
  std::string why;
  if (const Found f = Open(false, found, why); f != Found::Ready) {
    fault_ = f == Found::Unreadable ? openFault_ : KeepFault::ReadOnly;
    error_ = "not saving: " + std::string(place_.path) + ": " + why;
    return false;
  }
  if (found != saved_) {
    Close(false);
    fault_ = KeepFault::ReadOnly;
    error_ = "not saving: " + std::string(place_.path) +
             " no longer holds the game that was read from it, so it is not written over";
    return false;
  }
  reading_ = false;
  read_.clear();
  return true;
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
  fault_ = FaultOf(stepCode_, sqlite3_system_errno(db_));
  // Some failures end the transaction themselves; the rest are rolled back here.
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  return false;
}

bool SqliteStore::Commit(const Change& change) {
  if (stopped_) return false;  // error_ says why since the store stopped keeping
  if (std::string why = RefuseChange(saved_ ? &saved_->meters : nullptr, change); !why.empty()) {
    error_ = "the commit was refused: " + std::move(why);
    return false;
  }
  if (reading_ && !TryWritingAgain()) return false;
  if (db_ == nullptr) return false;
  // Made before the transaction, so that once it commits nothing is left that can fail.
  Saved next{{change.state.begin(), change.state.end()},
             {change.settings.begin(), change.settings.end()},
             change.meters};

  if (!Step(begin_)) return Abandon();
  save_.BindBytes(1, change.state);
  save_.BindBytes(2, change.settings);
  BindMeters(save_.Get(), 3, change.meters);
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
  if (reading_) {
    return {read_.begin(), read_.begin() + static_cast<std::ptrdiff_t>(
                                               count < read_.size() ? count : read_.size())};
  }
  std::vector<GameRecord> out;
  if (db_ == nullptr || count == 0) return out;
  if (std::string why; !ReadGames(db_, recall_.Get(), count, out, why)) error_ = why;
  return out;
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
}

OpenResult NotKeeping(std::string why, std::string message) {
  return OpenResult{OpenOutcome::NotKeeping, std::make_unique<NullStore>(std::move(why)),
                    std::move(message) + "; playing on without keeping the game"};
}

}  // namespace

bool ReadSqliteStore(const std::string& path, std::size_t count, StoreContents& out,
                     std::string& error) {
  PosixFiles files;
  return ReadSqliteStore(path, count, out, error, files);
}

bool ReadSqliteStore(const std::string& path, std::size_t count, StoreContents& out,
                     std::string& error, IFiles& files) {
  Place place;
  // A reader changes nothing, so it makes no folder and tightens no file; another user's
  // store it may read, as the system lets it, but not through a link.
  if (const PlaceFault fault = OpenPlace(files, path, PlaceUse::Read, place); !fault.text.empty()) {
    error = fault.text;
    return false;
  }
  if (!Lookup(files, place, place.name)) {
    error = std::string(path) + ": " + ErrnoText(ENOENT);
    return false;
  }
  std::string why;
  switch (ReadStoreAt(files, place, count, out.saved, out.games, why)) {
    case Found::Ready: return true;
    case Found::Damaged:
      error = std::string(path) + ": it is not a store of this game (" + why + ")";
      return false;
    case Found::Newer:
    case Found::Unreadable: error = std::string(path) + ": " + why; return false;
  }
  return false;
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

namespace {

// `own`, when given, is `files`, kept by the store for its life.
OpenResult OpenWith(const std::string& path, IFiles& files, std::unique_ptr<IFiles> own) {
  if (path.empty()) {
    return NotKeeping("no place for it",
                      "no place to keep the game: neither XDG_STATE_HOME "
                      "nor a home folder is known");
  }
  if (const std::size_t length = FullLength(path); length > kSqlitePathMost) {
    return {OpenOutcome::Refused, nullptr,
            "cannot keep the game in " + std::string(path) + ": its path is " +
                std::to_string(length) + " bytes long, and SQLite opens none longer than " +
                std::to_string(kSqlitePathMost) + "; set XDG_STATE_HOME to a shorter one"};
  }
  Place place;
  if (const PlaceFault fault = OpenPlace(files, path, PlaceUse::Keep, place); !fault.text.empty()) {
    if (fault.refuse) {
      return {OpenOutcome::Refused, nullptr,
              "will not keep the game in " + std::string(path) + ": " + fault.text +
                  "; it must be yours alone (as ssh asks of its own files)"};
    }
    return NotKeeping(fault.text,
                      "cannot keep the game in " + std::string(path) + ": " + fault.text);
  }
  auto store = std::make_unique<SqliteStore>(std::move(own), files, std::move(place));
  OpenResult result = store->Start();
  if (result.outcome == OpenOutcome::Opened || result.outcome == OpenOutcome::StartedAfresh ||
      result.outcome == OpenOutcome::ReadOnly) {
    result.store = std::move(store);
  } else if (result.outcome == OpenOutcome::NotKeeping) {
    result.store = std::make_unique<NullStore>(result.message);
  }
  return result;
}

}  // namespace

OpenResult OpenSqliteStore(const std::string& path) {
  auto files = std::make_unique<PosixFiles>();
  IFiles& use = *files;
  return OpenWith(path, use, std::move(files));
}

OpenResult OpenSqliteStore(const std::string& path, IFiles& files) {
  return OpenWith(path, files, nullptr);
}

}  // namespace velquara
