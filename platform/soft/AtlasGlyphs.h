#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/soft/Glyphs.h"

namespace velquara {

// The meter typeface rendered ahead of time, for hosts with no rasterizer of their own (the
// web page). The desktop renders the same glyphs with its rasterizer; an atlas written from
// that rasterizer draws the same pixels.
class AtlasGlyphs final : public IGlyphSource {
 public:
  // Throws PlatformError when the bytes are not a whole atlas.
  explicit AtlasGlyphs(std::span<const std::uint8_t> atlas);

  // A character the atlas lacks comes out blank, as an unknown one does from a rasterizer.
  Glyph Render(char c, int size) override;
  bool Has(char c, int size) const;

 private:
  struct Entry {
    char c;
    int size;
    Glyph glyph;
  };
  const Entry* Find(char c, int size) const;

  std::vector<Entry> entries_;
};

// An atlas of the characters `first` to `last` at each size, rendered by `source`.
std::vector<std::uint8_t> WriteGlyphAtlas(IGlyphSource& source, std::span<const int> sizes,
                                          char first, char last);

}  // namespace velquara
