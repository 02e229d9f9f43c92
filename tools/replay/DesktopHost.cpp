/*
 * Both desktop host hooks in one unit: meter text from the TrueType glyph source, and replay
 * stores opened as SQLite files at the given path.
 */
#include "platform/sdl/TtfGlyphs.h"
#include "platform/store/SqliteStore.h"
#include "resources/Names.h"
#include "tools/replay/Host.h"

namespace velquara {

std::unique_ptr<IGlyphSource> MeterGlyphs(const IResources& resources) {
  return std::make_unique<TtfGlyphs>(resources, kMeterTypeface);
}

OpenResult OpenReplayStore(const std::string& path) {
  return OpenSqliteStore(path);
}

}  // namespace velquara
