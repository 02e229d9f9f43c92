#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Meters.h"

namespace velquara {

// Each accounting meter with a name for messages, so that checks and backends need not list
// them again. A store refuses a commit that would move one back (cleared, or wrapped past its
// top), so a fault in the game can never undo the machine's history.
inline constexpr std::array<std::pair<std::string_view, std::uint64_t AccountingMeters::*>, 8>
    kMeters{{
        {"credit in", &AccountingMeters::creditIn},
        {"staked", &AccountingMeters::staked},
        {"won", &AccountingMeters::won},
        {"gamble risked", &AccountingMeters::gambleRisked},
        {"gamble returned", &AccountingMeters::gambleReturned},
        {"games", &AccountingMeters::games},
        {"free games", &AccountingMeters::freeGames},
        {"gambles", &AccountingMeters::gambles},
    }};
static_assert(sizeof(AccountingMeters) == kMeters.size() * sizeof(std::uint64_t),
              "a meter added to AccountingMeters needs its name here and a column in each store");

// A game's record as it stands, kept in the history under its number with the commit that
// changed it: a later commit of the same number replaces it, so the game in play is
// recallable at every step and a finished game holds its last word.
struct PlayedGame {
  std::int64_t number = 0;  // the games meter's count at its stake: 1, 2, ...
  TimeStamp time = 0;
  std::span<const std::uint8_t> record;
};

// How many games a store keeps in its history: the recall shows ten; the rest are there for
// whoever reads the file, and are let go oldest first.
inline constexpr std::int64_t kHistoryKept = 1000;

// Everything one commit writes. The bytes are borrowed for the call only.
struct Change {
  std::span<const std::uint8_t> state;     // the game in progress, as the game encodes it
  std::span<const std::uint8_t> settings;  // the player's settings, as the game encodes them
  AccountingMeters meters;
  std::optional<PlayedGame> game;
};

// What the last successful commit wrote.
struct Saved {
  std::vector<std::uint8_t> state;
  std::vector<std::uint8_t> settings;
  AccountingMeters meters;

  bool operator==(const Saved&) const = default;
};

// A game from the history, under its number.
struct GameRecord {
  std::int64_t number = 0;
  TimeStamp time = 0;
  std::vector<std::uint8_t> record;

  bool operator==(const GameRecord&) const = default;
};

// Why the store cannot keep the game just now, for the player: the strip says "CANNOT SAVE - "
// and these words. None while commits succeed.
enum class KeepFault : std::uint8_t {
  None,
  DiskFull,   // no room left on the disk
  ReadOnly,   // the file or its folder cannot be written, or the lock cannot be taken
  DiskError,  // the disk failed a read or a write
  Nowhere,    // there is no place to keep the game at all
  // The browser's storage for the page is full or switched off: it does not say which.
  StorageRefused,
};

constexpr std::string_view KeepFaultWords(KeepFault fault) {
  switch (fault) {
    case KeepFault::None: return "";
    case KeepFault::DiskFull: return "DISK FULL";
    case KeepFault::ReadOnly: return "READ-ONLY";
    case KeepFault::DiskError: return "DISK ERROR";
    case KeepFault::Nowhere: return "NO PLACE TO SAVE";
    case KeepFault::StorageRefused: return "BROWSER STORAGE FULL OR OFF";
  }
  return "DISK ERROR";
}

struct AsideResult {
  bool ok = false;
  std::string message;  // where the old contents went, or why they could not be moved
};

// Where the game keeps itself between runs. Not safe to share between threads.
class IStore {
 public:
  virtual ~IStore() = default;

  // False for a store that has no place to keep anything; it reads nothing and every
  // Commit fails.
  virtual bool Keeps() const = 0;

  // Why commits fail now: set by a failed commit, and from the start by a store that could
  // be read but not written; None once a commit succeeds. A store that fails tries its place
  // again at each Commit, so a folder made writable again, or room made on the disk, keeps
  // the next one.
  virtual KeepFault Fault() const = 0;

  // The last commit, or nothing when none was ever made. Reads no file: a store reads and
  // checks its contents when it opens.
  virtual std::optional<Saved> Load() const = 0;

  // All of the change or none of it, and kept through a crash or power cut once this
  // returns true. On false LastError() says why and Load() still gives the previous commit.
  virtual bool Commit(const Change& change) = 0;

  // Up to `count` games of the history, the highest number first.
  virtual std::vector<GameRecord> Recall(std::size_t count) = 0;

  // For the game to call when what Load() gave does not decode: the contents are put where
  // nothing deletes them and the store starts empty. When they cannot be moved the store
  // stops keeping rather than write over them. The meters Load() gave may be carried into
  // the fresh store's first commit, so that they do not clear.
  virtual AsideResult MoveAside(std::string_view reason) = 0;

  // Why the last failed call failed.
  virtual const std::string& LastError() const = 0;
};

// How opening a store went. Each outcome but Opened comes with a message for the player.
enum class OpenOutcome : std::uint8_t {
  Opened,          // the store as last committed, or a new empty one
  StartedAfresh,   // the old contents were damaged: moved aside, and an empty store started
  ReadOnly,        // read as kept, but it cannot be written now: the store given reads it,
                   // and its commits fail (Fault() says why) until the place can be written
  NotKeeping,      // nothing to read and nowhere to write: the store given keeps nothing
  Refused,         // the place is not safe to keep money in (a link, another user's, open to
                   // others' writes) or its path cannot be opened: no store given
  NewerVersion,    // written by a newer version of the game: left untouched, no store given
  AlreadyRunning,  // another copy of the game has the store open: no store given
};

struct OpenResult {
  OpenOutcome outcome = OpenOutcome::NotKeeping;
  std::unique_ptr<IStore> store;  // null for NewerVersion, AlreadyRunning and Refused
  std::string message;
};

constexpr const char* DescribeOpenOutcome(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::Opened: return "opened";
    case OpenOutcome::StartedAfresh: return "started afresh";
    case OpenOutcome::ReadOnly: return "read but cannot be written";
    case OpenOutcome::NotKeeping: return "plays on without keeping";
    case OpenOutcome::Refused: return "refused";
    case OpenOutcome::NewerVersion: return "written by a newer version";
    case OpenOutcome::AlreadyRunning: return "already running";
  }
  return "unknown";
}

}  // namespace velquara
