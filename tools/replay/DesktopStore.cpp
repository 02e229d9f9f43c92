/*
 * Opens the desktop replay's store as a SQLite file at the given path.
 */
#include "platform/store/SqliteStore.h"
#include "tools/replay/Host.h"

namespace velquara {

OpenResult OpenReplayStore(const std::string& path) {
  return OpenSqliteStore(path);
}

}  // namespace velquara
