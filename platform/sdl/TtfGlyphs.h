#pragma once

#include <memory>
#include <vector>

#include "platform/Resources.h"
#include "platform/soft/Glyphs.h"

namespace velquara {

// Glyphs of the embedded meter typeface, rasterized with SDL2_ttf. Sizes are in points
// at 96 dots per inch, as the desktop the game was drawn for measured them.
class TtfGlyphs final : public IGlyphSource {
 public:
  // Throws PlatformError when the typeface cannot be opened.
  TtfGlyphs(const IResources& resources, std::string_view fontResource);
  ~TtfGlyphs() override;
  TtfGlyphs(const TtfGlyphs&) = delete;
  TtfGlyphs& operator=(const TtfGlyphs&) = delete;

  Glyph Render(char c, int size) override;

 private:
  struct Font;
  Font& FontFor(int size);

  const ResourceView* font_;
  std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace velquara
