#include "platform/soft/SoftDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Error.h"
#include "platform/support/Bmp565.h"
#include "platform/support/Picture.h"

namespace velquara {

SoftDrawing::SoftDrawing(const IResources& resources, IGlyphSource& glyphs, IPresenter& presenter)
    : resources_(resources), glyphs_(glyphs), presenter_(presenter), back_(kWidth, kHeight) {}

void SoftDrawing::SetUpDisplay() {
  presenter_.SetUp();
}

void SoftDrawing::RestoreDisplay() {
  presenter_.Restore();
}

SurfaceId SoftDrawing::CreateSurfaceFromResource(std::string_view name, int w, int h) {
  CheckPicture(resources_, name, w, h);
  // Reuse a released slot, so that reloading every picture keeps memory flat.
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.live; });
  if (free == slots_.end()) free = slots_.insert(slots_.end(), Slot{});
  *free = Slot{true, std::nullopt, std::string(name), w, h};
  const auto at = static_cast<std::size_t>(free - slots_.begin());
  aheadFrom_ = std::min(aheadFrom_, at);
  return static_cast<SurfaceId>(at);
}

void SoftDrawing::ReleaseSurface(SurfaceId id) {
  if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return;
  slots_[static_cast<std::size_t>(id)] = Slot{};
}

const Surface* SoftDrawing::Picture(SurfaceId id) {
  if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return nullptr;
  Slot& slot = slots_[static_cast<std::size_t>(id)];
  if (!slot.live) return nullptr;
  if (!slot.surface) {
    // Checked when it was loaded; only a resource taken away since can fail here.
    try {
      slot.surface = LoadPicture(resources_, slot.name, slot.width, slot.height);
    } catch (const PlatformError&) {
      return nullptr;
    }
  }
  return &*slot.surface;
}

// Every slot before aheadFrom_ is empty, decoded or tried, so that once all are decoded a
// frame pays one comparison. A picture that fails is passed over: it is tried again when it is
// drawn, and the pictures after it are still decoded ahead.
bool SoftDrawing::DecodeAhead() {
  for (; aheadFrom_ < slots_.size(); ++aheadFrom_) {
    const Slot& slot = slots_[aheadFrom_];
    if (slot.live && !slot.surface) {
      Picture(static_cast<SurfaceId>(aheadFrom_++));
      return true;
    }
  }
  return false;
}

std::string_view SoftDrawing::PictureName(SurfaceId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return {};
  const Slot& slot = slots_[static_cast<std::size_t>(id)];
  return slot.live ? std::string_view(slot.name) : std::string_view();
}

std::size_t SoftDrawing::LiveSurfaces() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

// Rows are copied with memcpy: the library blitter takes a slow path for the 16-byte
// aligned rows that most of these copies are.
void SoftDrawing::BltFast(int x, int y, SurfaceId id, const Rect& source) {
  drawn_ = true;
  const Surface* src = Picture(id);
  if (src == nullptr) return;  // a failed copy leaves the area as it was
  Rect r = source;
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
    r = {0, 0, src->width, src->height};
  // Clip to the picture, then to the back buffer.
  if (r.left < 0) x -= r.left, r.left = 0;
  if (r.top < 0) y -= r.top, r.top = 0;
  r.right = std::min(r.right, src->width);
  r.bottom = std::min(r.bottom, src->height);
  if (x < 0) r.left -= x, x = 0;
  if (y < 0) r.top -= y, y = 0;
  r.right = std::min(r.right, r.left + (kWidth - x));
  r.bottom = std::min(r.bottom, r.top + (kHeight - y));
  if (r.right <= r.left || r.bottom <= r.top) return;
  const std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint16_t);
  bytesCopied_ += bytes * static_cast<std::size_t>(r.bottom - r.top);
  const int rows = r.bottom - r.top;
  if (x == 0 && r.left == 0 && src->width == kWidth && r.right == kWidth) {
    // Whole rows of a full-width picture lie end to end in both: one copy.
    std::memcpy(back_.Row(y), src->Row(r.top), bytes * static_cast<std::size_t>(rows));
    return;
  }
  for (int row = 0; row < rows; ++row) {
    std::memcpy(back_.Row(y + row) + x, src->Row(r.top + row) + r.left, bytes);
  }
}

Glyph Trimmed(Glyph g) {
  int x0 = g.width, y0 = g.height, x1 = -1, y1 = -1;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.coverage[static_cast<std::size_t>(y) * g.width + x] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  Glyph t;
  t.advance = g.advance;
  if (x1 < 0) return t;  // nothing to draw, as for a space
  t.left = g.left + x0;
  t.top = g.top + y0;
  t.width = x1 - x0 + 1;
  t.height = y1 - y0 + 1;
  t.coverage.resize(static_cast<std::size_t>(t.width) * t.height);
  for (int y = 0; y < t.height; ++y) {
    std::memcpy(&t.coverage[static_cast<std::size_t>(y) * t.width],
                &g.coverage[static_cast<std::size_t>(y + y0) * g.width + x0],
                static_cast<std::size_t>(t.width));
  }
  return t;
}

namespace {

// x / 255, rounded, for x up to 255 * 255.
constexpr unsigned Div255(unsigned x) {
  return ((x + 128) * 257) >> 16;
}

}  // namespace

const Glyph& SoftDrawing::GlyphFor(char c, int size) {
  auto face =
      std::find_if(faces_.begin(), faces_.end(), [size](const Face& f) { return f.size == size; });
  if (face == faces_.end()) {
    face = faces_.insert(faces_.end(), Face{});
    face->size = size;
  }
  CachedGlyph& cached = face->glyphs[static_cast<unsigned char>(c) & 127];
  if (!cached.ready) {
    cached.glyph = Trimmed(glyphs_.Render(c, size));
    cached.ready = true;
  }
  return cached.glyph;
}

void SoftDrawing::DrawText(int x, int y, std::string_view text, const TextStyle& style) {
  drawn_ = true;
  const unsigned cr = style.colour.r >> 3, cg = style.colour.g >> 2, cb = style.colour.b >> 3;
  const std::uint16_t solid = PackRgb565(style.colour.r, style.colour.g, style.colour.b);
  int pen = x;
  for (char c : text) {
    const Glyph& g = GlyphFor(c, style.size);
    for (int gy = 0; gy < g.height; ++gy) {
      const int py = y + g.top + gy;
      if (py < 0 || py >= kHeight) continue;
      std::uint16_t* row = back_.Row(py);
      const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(gy) * g.width;
      for (int gx = 0; gx < g.width; ++gx) {
        const unsigned a = cov[gx];
        const int px = pen + g.left + gx;
        if (a == 0 || px < 0 || px >= kWidth) continue;
        if (a == 255) {
          row[px] = solid;
          continue;
        }
        const std::uint16_t d = row[px];
        const unsigned dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
        const unsigned r = Div255(cr * a + dr * (255 - a));
        const unsigned gg = Div255(cg * a + dg * (255 - a));
        const unsigned b = Div255(cb * a + db * (255 - a));
        row[px] = static_cast<std::uint16_t>(r << 11 | gg << 5 | b);
      }
    }
    pen += g.advance;
  }
}

int SoftDrawing::TextWidth(std::string_view text, const TextStyle& style) {
  int width = 0;
  for (char c : text) width += GlyphFor(c, style.size).advance;
  return width;
}

namespace {

// The part of `area` on a kWidth x kHeight buffer; empty when it lies outside.
Rect Clip(const Rect& a, int width, int height) {
  const int left = std::clamp(a.left, 0, width), top = std::clamp(a.top, 0, height);
  return {left, top, std::clamp(a.right, left, width), std::clamp(a.bottom, top, height)};
}

}  // namespace

void SoftDrawing::FillRect(const Rect& area, Rgb colour) {
  drawn_ = true;
  const Rect c = Clip(area, kWidth, kHeight);
  const std::uint16_t p = PackRgb565(colour.r, colour.g, colour.b);
  for (int y = c.top; y < c.bottom; ++y)
    std::fill(back_.Row(y) + c.left, back_.Row(y) + c.right, p);
}

void SoftDrawing::ShadeRect(const Rect& area) {
  drawn_ = true;
  const Rect c = Clip(area, kWidth, kHeight);
  for (int y = c.top; y < c.bottom; ++y) {
    std::uint16_t* row = back_.Row(y);
    // Each of the three fields halved at once: shift, then drop the bits that crossed over.
    for (int x = c.left; x < c.right; ++x)
      row[x] = static_cast<std::uint16_t>((row[x] >> 1) & 0x7BEF);
  }
}

// Square brushes stamped along the line, one per step of its longer axis.
void SoftDrawing::DrawLine(int x0, int y0, int x1, int y1, int thickness, Rgb colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  const int half = thickness / 2;
  for (int i = 0; i <= steps; ++i) {
    const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
    const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
    FillRect({x - half, y - half, x - half + thickness, y - half + thickness}, colour);
  }
}

// Once the frame is shown, one picture not drawn yet is decoded for the frames to come: the
// rest of the start-up's decoding is spread a picture a frame, none of it kept waiting for.
void SoftDrawing::Flip() {
  if (drawn_) {
    presenter_.Present(back_);
  } else {
    presenter_.PresentSame(back_);
  }
  drawn_ = false;
  DecodeAhead();
}

bool SoftDrawing::ExclusiveModeActive() {
  return presenter_.Active();
}

// The pictures live in ordinary memory and survive a lost display; the game reloads them
// all the same, as it must on hardware that drops them.
void SoftDrawing::RestoreAllSurfaces() {}

}  // namespace velquara
