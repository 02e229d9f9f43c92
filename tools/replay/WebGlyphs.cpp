/*
 * Web meter text comes from the glyph atlas built into the resources; without that atlas,
 * construction fails with a PlatformError.
 */
#include "platform/Error.h"
#include "platform/soft/AtlasGlyphs.h"
#include "resources/Names.h"
#include "tools/replay/Host.h"

namespace velquara {

std::unique_ptr<IGlyphSource> MeterGlyphs(const IResources& resources) {
  const ResourceView* atlas = resources.Find(kMeterGlyphAtlas);
  if (atlas == nullptr) throw PlatformError("no glyph atlas built in");
  return std::make_unique<AtlasGlyphs>(atlas->bytes);
}

}  // namespace velquara
