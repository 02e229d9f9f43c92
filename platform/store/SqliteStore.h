#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace velquara {

class IFiles;

// The layout of the store's tables that this build writes; it opens any older one and brings
// it up to this.
inline constexpr int kStoreSchemaVersion = 2;

// Where the XDG base directories keep a program's state: $XDG_STATE_HOME/velquara/velquara.db,
// or ~/.local/state/velquara/velquara.db. Empty when neither that nor a home folder is known.
std::string DefaultStorePath();

// Opens the store kept in the SQLite file at `path`, creating it and its folders (user-only)
// when missing. Never deletes or writes over a file it cannot use: see OpenOutcome. The file
// `path`.lock beside it marks the store as taken while a copy of the game has it open.
OpenResult OpenSqliteStore(const std::string& path);
// The same through `files`, which must outlive the store: for tests that make its calls fail.
OpenResult OpenSqliteStore(const std::string& path, IFiles& files);

}  // namespace velquara

namespace velquara {

// What a store holds, read without taking it: the game may be playing on it meanwhile.
struct StoreContents {
  std::optional<Saved> saved;
  std::vector<GameRecord> games;  // the highest number first
};

// Reads the last `count` games and the last commit of the store at `path`, read-only and
// without its lock; writes nothing, makes nothing. False with `error` set when the file is
// missing, is not a store of this game, or was written by a newer version.
bool ReadSqliteStore(const std::string& path, std::size_t count, StoreContents& out,
                     std::string& error);
bool ReadSqliteStore(const std::string& path, std::size_t count, StoreContents& out,
                     std::string& error, IFiles& files);

}  // namespace velquara
