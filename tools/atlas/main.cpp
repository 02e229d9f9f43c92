// velquara-glyph-atlas FILE: the meter typeface's printable characters at every size the game
// draws text in, rendered by the desktop's rasterizer, for the web page to draw the same pixels.
#include <array>
#include <fstream>
#include <iostream>

#include "display/TextSizes.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/sdl/TtfGlyphs.h"
#include "platform/soft/AtlasGlyphs.h"
#include "resources/Embedded.h"
#include "resources/Names.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velquara-glyph-atlas FILE\n";
    return 2;
  }
  try {
    const velquara::EmbeddedResources resources;
    velquara::TtfGlyphs glyphs(resources, velquara::kMeterTypeface);
    const auto atlas = velquara::WriteGlyphAtlas(glyphs, velquara::kTextSizes, ' ', '~');
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(atlas.data()),
              static_cast<std::streamsize>(atlas.size()));
    if (!out.flush()) {
      std::cerr << "velquara-glyph-atlas: cannot write " << velquara::Printable(argv[1]) << '\n';
      return 1;
    }
  } catch (const velquara::PlatformError& e) {
    std::cerr << "velquara-glyph-atlas: " << velquara::Printable(e.what()) << '\n';
    return 1;
  }
  return 0;
}
