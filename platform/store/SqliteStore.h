#pragma once

#include <string>

#include "platform/Store.h"

namespace velquara {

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

}  // namespace velquara
