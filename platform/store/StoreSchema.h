#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace velquara {

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Finalize(); }

  int Prepare(sqlite3* db, const std::string& sql);
  void Finalize();
  sqlite3_stmt* Get() const { return stmt_; }
  // Binds bytes borrowed until the statement is reset.
  void BindBytes(int index, std::span<const std::uint8_t> bytes);

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int Exec(sqlite3* db, const char* sql);
std::string SqlFault(sqlite3* db, int code);
int QueryInt(sqlite3* db, const char* sql, std::int64_t& value);

// Whether a failure is the place's fault (permissions, space, the disk, memory) rather than
// contents that are not a store of this game's: those are moved aside, these left alone.
bool IsPlaceFault(int code);

// What the player is told of a failed write; `systemError` is the errno SQLite met, if any.
KeepFault FaultOf(int code, int systemError);

std::string NewerText(std::int64_t version);

// The statement that writes the game in progress, with a ? for each column.
std::string SaveSql();
inline constexpr const char* kAddGameSql =
    "INSERT OR REPLACE INTO games (number, time, record) VALUES (?, ?, ?)";
inline constexpr const char* kPruneGamesSql = "DELETE FROM games WHERE number <= ?";
void BindMeters(sqlite3_stmt* statement, int first, const AccountingMeters& meters);

// Takes a file of layout `from` (0: empty) to this version, in one transaction: a crash part
// way leaves the version it started from.
int Migrate(sqlite3* db, std::int64_t from);

enum class Found : std::uint8_t { Ready, Damaged, Newer, Unreadable };

// The layout version of an open file, checked: Damaged for one that is not a store of this
// game's (tables in an unnumbered file, a negative number), Newer past this version.
Found CheckVersion(sqlite3* db, std::int64_t& version, std::string& why);

// The game in progress (nothing for a store that has none yet) and up to `count` games, the
// highest number first, from a store of layout 1 or later.
Found ReadContents(sqlite3* db, std::int64_t version, std::size_t count,
                   std::optional<Saved>& saved, std::vector<GameRecord>& games, std::string& why);

// Up to `count` games from a prepared recall statement, or false with `why` set.
bool ReadGames(sqlite3* db, sqlite3_stmt* recall, std::size_t count, std::vector<GameRecord>& games,
               std::string& why);

inline constexpr const char* kRecallSql =
    "SELECT number, time, record FROM games ORDER BY number DESC LIMIT ?";

}  // namespace velquara
