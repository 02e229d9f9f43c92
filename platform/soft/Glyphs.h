#pragma once

#include <cstdint>
#include <vector>

namespace velquara {

// One character's coverage mask, placed relative to the text's top-left corner.
struct Glyph {
  int left = 0;  // from the pen position
  int top = 0;   // from the top of the text line
  int width = 0;
  int height = 0;
  int advance = 0;                     // pen movement to the next character
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

// The glyph cut down to the box its coverage fills, so that drawing skips the empty cell.
Glyph Trimmed(Glyph g);

// Rasterizes characters of the meter typeface at a size in pixels.
class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  virtual Glyph Render(char c, int size) = 0;
};

}  // namespace velquara
