#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/soft/Glyphs.h"

namespace velquara {

// What the replay runner takes from the machine it is built for: the desktop build draws text
// with the game's own rasterizer and keeps the game in its SQLite file; the web build draws
// from the glyph atlas and has no file store.
std::unique_ptr<IGlyphSource> MeterGlyphs(const IResources& resources);
OpenResult OpenReplayStore(const std::string& path);

}  // namespace velquara
