/*
 * Desktop meter text comes from the TrueType glyph source, built over the given resources with the
 * meter typeface.
 */
#include "platform/sdl/TtfGlyphs.h"
#include "resources/Names.h"
#include "tools/replay/Host.h"

namespace velquara {

std::unique_ptr<IGlyphSource> MeterGlyphs(const IResources& resources) {
  return std::make_unique<TtfGlyphs>(resources, kMeterTypeface);
}

}  // namespace velquara
