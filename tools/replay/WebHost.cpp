/*
 * Both web host hooks in one unit: meter text from the embedded glyph atlas, and a store that
 * keeps nothing.
 */
#include "platform/Error.h"
#include "platform/soft/AtlasGlyphs.h"
#include "platform/store/NullStore.h"
#include "resources/Names.h"
#include "tools/replay/Host.h"

namespace velquara {

std::unique_ptr<IGlyphSource> MeterGlyphs(const IResources& resources) {
  const ResourceView* atlas = resources.Find(kMeterGlyphAtlas);
  if (atlas == nullptr) throw PlatformError("no glyph atlas built in");
  return std::make_unique<AtlasGlyphs>(atlas->bytes);
}

OpenResult OpenReplayStore(const std::string&) {
  // The same reason goes to the null store and out as the message, which the runner prints.
  const std::string why = "this build has no file store; the game is not kept";
  return {OpenOutcome::NotKeeping, std::make_unique<NullStore>(why), why};
}

}  // namespace velquara
