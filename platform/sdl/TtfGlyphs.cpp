/*
 * Rasterizes characters of a typeface resource with SDL2_ttf into 8-bit coverage glyphs. The
 * constructor finds the resource and starts the library; Render asks FontFor for a font at the
 * requested size, which is opened from the resource's bytes the first time and kept until
 * destruction, then draws the character in white and keeps only its alpha.
 */
#include "platform/sdl/TtfGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/Error.h"

namespace velquara {

struct TtfGlyphs::Font {
  int size = 0;
  TTF_Font* font = nullptr;
};

TtfGlyphs::TtfGlyphs(const IResources& resources, std::string_view fontResource)
    : font_(resources.Find(fontResource)) {
  if (font_ == nullptr || font_->kind != ResourceKind::Font) {
    throw PlatformError("typeface \"" + std::string(fontResource) + "\": no such resource");
  }
  // The library must be started before any font is opened; the destructor's TTF_Quit balances this
  // call.
  if (TTF_Init() != 0) throw PlatformError(std::string("text: ") + TTF_GetError());
}

TtfGlyphs::~TtfGlyphs() {
  for (auto& f : fonts_) TTF_CloseFont(f->font);
  TTF_Quit();
}

TtfGlyphs::Font& TtfGlyphs::FontFor(int size) {
  for (auto& f : fonts_) {
    if (f->size == size) return *f;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(font_->bytes.data(), static_cast<int>(font_->bytes.size()));
  // The final argument 1 makes the font own and close the memory stream; both axes use 96 dots per
  // inch.
  TTF_Font* font = TTF_OpenFontDPIRW(rw, 1, size, 96, 96);
  if (font == nullptr) {
    throw PlatformError("typeface \"" + std::string(font_->name) + "\": " + TTF_GetError());
  }
  // Each Font sits behind a unique_ptr, so the references FontFor returns stay valid when the
  // vector grows.
  fonts_.push_back(std::make_unique<Font>(Font{size, font}));
  return *fonts_.back();
}

Glyph TtfGlyphs::Render(char c, int size) {
  Font& f = FontFor(size);
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // Going through unsigned char maps bytes above 127 to 128..255 instead of huge wrapped values;
  // on failure the advance stays 0.
  if (TTF_GlyphMetrics(f.font, static_cast<Uint16>(static_cast<unsigned char>(c)), &minx, &maxx,
                       &miny, &maxy, &advance) == 0) {
    g.advance = advance;
  }
  const char text[2] = {c, '\0'};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f.font, text, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return g;  // a blank: nothing to draw
  // With the text drawn white, the top byte of each ARGB8888 pixel is the coverage alone.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return g;
  g.width = argb->w;
  g.height = argb->h;
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    // Rows are stepped by pitch, which can be wider than four bytes per pixel.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < g.width; ++x) {
      g.coverage[static_cast<std::size_t>(y) * g.width + x] =
          static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  SDL_FreeSurface(argb);
  return g;
}

}  // namespace velquara
