/*
 * Lays out the SQLite store and reads it back: a statement wrapper, the sorting of SQLite
 * failures, the migrations and the reads of the saved game and its history. CheckVersion reads the
 * file's user_version and table count to classify it, Migrate runs every step from that version up
 * to kStoreSchemaVersion inside one transaction, and ReadContents then reads the single `current`
 * row and the newest games. SaveSql and BindMeters build and fill the write of that row, whose
 * meter columns stand in kMeterColumns order, the same order as kMeters. Failures split on
 * IsPlaceFault: the place's fault gives Unreadable, anything else Damaged.
 */
#include "platform/store/StoreSchema.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/store/SqliteStore.h"

namespace velquara {

int Statement::Prepare(sqlite3* db, const std::string& sql) {
  // Finalizing first lets one Statement be prepared again without leaking the earlier statement;
  // on a fresh object stmt_ is null, which sqlite3_finalize accepts as a no-op.
  Finalize();
  // The length counts the terminating null that c_str guarantees; the persistent flag suits
  // statements kept and reused across many steps.
  return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size() + 1),
                            SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void Statement::Finalize() {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

// SQLite takes a null pointer for NULL, so an empty span is bound as an empty blob explicitly.
void Statement::BindBytes(int index, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    sqlite3_bind_zeroblob(stmt_, index, 0);
  } else {
    sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// With a connection the text is its last error message plus the errno SQLite met, for example
// "<message> (SQLite 10, <strerror text>)"; without one only the generic text for the code is
// available and no errno is asked for.
std::string SqlFault(sqlite3* db, int code) {
  const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string out = std::string(text) + " (SQLite " + std::to_string(code);
  if (const int error = db != nullptr ? sqlite3_system_errno(db) : 0; error != 0) {
    out += ", " + std::string(std::strerror(error));
  }
  return out + ")";
}

// Returns column 0 of the first row and ignores any further rows; the Statement finalizes on every
// return path.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& value) {
  Statement q;
  int rc = q.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(q.Get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = sqlite3_column_int64(q.Get(), 0);
  return SQLITE_OK;
}

bool IsPlaceFault(int code) {
  // Masking to the low byte folds extended codes into their primary one, so SQLITE_IOERR_WRITE
  // counts as SQLITE_IOERR; SQLITE_CORRUPT and SQLITE_NOTADB fall to false and mark the contents
  // as the fault.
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

KeepFault FaultOf(int code, int systemError) {
  // A file that may grow no further fails as an I/O error inside SQLite; it is a full disk.
  if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG) {
    return KeepFault::DiskFull;
  }
  if (systemError == EROFS || systemError == EACCES || systemError == EPERM) {
    return KeepFault::ReadOnly;
  }
  switch (code & 0xff) {
    case SQLITE_FULL: return KeepFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    // A store held busy or locked by another connection cannot be written now, so the player is
    // told it is read-only rather than that the disk failed.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_AUTH: return KeepFault::ReadOnly;
    default: return KeepFault::DiskError;
  }
}

std::string NewerText(std::int64_t version) {
  return "its layout is version " + std::to_string(version) + ", and this version reads " +
         std::to_string(kStoreSchemaVersion) + " and older";
}

namespace {

// The meters' columns, in the order of kMeters. SQLite's integers are signed: a meter is kept
// as the same 64 bits, so one past 2^63 reads back negative in SQL and exactly here.
constexpr std::array<const char*, kMeters.size()> kMeterColumns{
    "credit_in",       "staked", "won",        "gamble_risked",
    "gamble_returned", "games",  "free_games", "gambles",
};

// ", credit_in, staked, ..." for the statements that name every meter.
std::string MeterList() {
  std::string out;
  for (const char* column : kMeterColumns) out += std::string(", ") + column;
  return out;
}

// ---- Schema versions. Version 0 is an empty file; migration N takes version N to N + 1.
// A later version is one more function here, written against the tables as they stood.

int CreateVersion1(sqlite3* db) {
  // Migration 0: the column order of `current` matches kMeterColumns, and CHECK (id = 1) keeps at
  // most one row, the game in progress.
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
  // Copy, drop, then rename, all inside Migrate's transaction, so a failure at any statement
  // leaves the version 1 table in place once the transaction is undone.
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
// Entry v takes version v to v + 1; Migrate runs the entries from its `from` to the end, so a file
// at version 1 runs only ToVersion2.
constexpr std::array<Migration, kStoreSchemaVersion> kMigrations{CreateVersion1, ToVersion2};

}  // namespace

// With the eight meters this gives ten placeholders after the fixed id 1: state is ?1, settings ?2
// and the meters ?3 to ?10, so BindMeters is called with first = 3; OR REPLACE overwrites the one
// row.
std::string SaveSql() {
  std::string save =
      "INSERT OR REPLACE INTO current (id, state, settings" + MeterList() + ") VALUES (1, ?, ?";
  for (std::size_t i = 0; i < kMeterColumns.size(); ++i) save += ", ?";
  return save + ")";
}

void BindMeters(sqlite3_stmt* statement, int first, const AccountingMeters& meters) {
  for (std::size_t i = 0; i < kMeters.size(); ++i) {
    // Each unsigned 64-bit meter is bound as the same bits in SQLite's signed integer, and
    // ReadContents casts it back, so no value is lost.
    sqlite3_bind_int64(statement, first + static_cast<int>(i),
                       static_cast<sqlite3_int64>(meters.*kMeters[i].second));
  }
}

int Migrate(sqlite3* db, std::int64_t from) {
  // IMMEDIATE takes the write lock before any step runs, so a busy store fails here rather than
  // part way through a migration.
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  // From kStoreSchemaVersion itself the loop runs nothing, and only the version number is written
  // again.
  for (auto v = static_cast<std::size_t>(from); v < kMigrations.size() && rc == SQLITE_OK; ++v) {
    rc = kMigrations[v](db);
  }
  if (rc == SQLITE_OK) {
    // The version is set inside the same transaction as the steps, so the number never runs ahead
    // of the tables.
    const std::string set = "PRAGMA user_version = " + std::to_string(kStoreSchemaVersion);
    rc = Exec(db, set.c_str());
  }
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  return rc;
}

Found CheckVersion(sqlite3* db, std::int64_t& version, std::string& why) {
  const auto failed = [&](int rc, const char* doing) {
    why = doing + std::string(": ") + SqlFault(db, rc);
    return IsPlaceFault(rc) ? Found::Unreadable : Found::Damaged;
  };
  int rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return failed(rc, "cannot read it");
  // A newer file is reported before its tables are looked at, since its layout is unknown to this
  // code.
  if (version > kStoreSchemaVersion) {
    why = NewerText(version);
    return Found::Newer;
  }
  if (version < 0) {
    why = "its layout version is " + std::to_string(version);
    return Found::Damaged;
  }
  std::int64_t tables = 0;
  if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) {
    return failed(rc, "cannot read its tables");
  }
  // A user_version of 0 with no tables is an empty file that Migrate builds from version 0; with
  // tables it is some other program's database.
  if (version == 0 && tables > 0) {
    why = "it holds tables that are not this game's";
    return Found::Damaged;
  }
  return Found::Ready;
}

bool ReadGames(sqlite3* db, sqlite3_stmt* q, std::size_t count, std::vector<GameRecord>& games,
               std::string& why) {
  games.clear();
  constexpr auto kMost = static_cast<std::size_t>(std::numeric_limits<sqlite3_int64>::max());
  // The count is clamped to the largest signed 64-bit value so that a huge size_t, such as
  // SIZE_MAX, is not bound as a negative limit.
  sqlite3_bind_int64(q, 1, static_cast<sqlite3_int64>(count < kMost ? count : kMost));
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    // Columns 0, 1 and 2 are the number (or the id in version 1), the time and the record, as both
    // recall statements select them.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(q, 2));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(q, 2));
    games.push_back(GameRecord{sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1),
                               std::vector<std::uint8_t>(bytes, bytes + size)});
  }
  // Resetting before the result is checked leaves the statement ready to step again with a new
  // limit, on success and on failure alike.
  sqlite3_reset(q);
  if (rc != SQLITE_DONE) {
    why = "the history could not be read: " + SqlFault(db, rc);
    // On failure no partial history is returned.
    games.clear();
    return false;
  }
  return true;
}

Found ReadContents(sqlite3* db, std::int64_t version, std::size_t count,
                   std::optional<Saved>& saved, std::vector<GameRecord>& games, std::string& why) {
  // Both outputs are cleared first, so no result path leaves values from an earlier call.
  saved.reset();
  games.clear();
  if (version == 0) return Found::Ready;  // an empty file: nothing kept yet
  const auto failed = [&](int rc, const char* doing) {
    why = doing + std::string(": ") + SqlFault(db, rc);
    return IsPlaceFault(rc) ? Found::Unreadable : Found::Damaged;
  };
  Statement read;
  int rc = read.Prepare(db, "SELECT state, settings" + MeterList() + " FROM current");
  if (rc != SQLITE_OK) return failed(rc, "its tables are not as this game keeps them");
  rc = sqlite3_step(read.Get());
  if (rc == SQLITE_ROW) {
    sqlite3_stmt* row = read.Get();
    Saved found;
    for (int column : {0, 1}) {
      // Only blobs are accepted for state and settings; a zero-length blob still has type
      // SQLITE_BLOB.
      if (sqlite3_column_type(row, column) != SQLITE_BLOB) {
        why = "what it keeps is not in bytes";
        return Found::Damaged;
      }
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
      (column == 0 ? found.state : found.settings).assign(bytes, bytes + size);
    }
    for (std::size_t i = 0; i < kMeters.size(); ++i) {
      const int column = 2 + static_cast<int>(i);
      if (sqlite3_column_type(row, column) != SQLITE_INTEGER) {
        why = "the " + std::string(kMeters[i].first) + " meter does not hold a count";
        return Found::Damaged;
      }
      found.meters.*kMeters[i].second =
          static_cast<std::uint64_t>(sqlite3_column_int64(row, column));
    }
    // The `current` table allows only id 1, so a second row, or any result other than done, marks
    // the file as damaged.
    if ((rc = sqlite3_step(row)) != SQLITE_DONE) {
      why = "it keeps more than one game in progress";
      return Found::Damaged;
    }
    saved = std::move(found);
  } else if (rc != SQLITE_DONE) {
    return failed(rc, "cannot read what it keeps");
  }
  // With no row in `current`, `saved` stays empty and the history is still read.
  if (count == 0) return Found::Ready;
  // The first layout kept its games under an id, which became their number.
  Statement recall;
  rc = recall.Prepare(db, version == 1
                              ? "SELECT id, time, record FROM games ORDER BY id DESC LIMIT ?"
                              : kRecallSql);
  if (rc != SQLITE_OK) return failed(rc, "its tables are not as this game keeps them");
  // Any failure reading the history is reported as Unreadable, whatever its code.
  if (!ReadGames(db, recall.Get(), count, games, why)) return Found::Unreadable;
  return Found::Ready;
}

}  // namespace velquara
