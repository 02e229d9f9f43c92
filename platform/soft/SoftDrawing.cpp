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

// A released slot when there is one, so that reloading every picture keeps memory flat.
std::size_t SoftDrawing::FreeSlot() {
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.live; });
  if (free == slots_.end()) free = slots_.insert(slots_.end(), Slot{});
  return static_cast<std::size_t>(free - slots_.begin());
}

SurfaceId SoftDrawing::CreateSurfaceFromResource(std::string_view name, int w, int h) {
  CheckPicture(resources_, name, w, h);
  const std::size_t at = FreeSlot();
  slots_[at] = Slot{true, std::nullopt, std::string(name), w, h, false};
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

// The same rounding in a form that needs no more than 16 bits: see Blend.
constexpr bool RoundsAsDiv255() {
  for (unsigned x = 0; x <= 255 * 255; ++x) {
    const unsigned t = x + 128;
    if (((t + (t >> 8)) >> 8) != Div255(x)) return false;
  }
  return true;
}
static_assert(RoundsAsDiv255());

// Empty or wholly covered pixels fewer than this between edge pixels are blended with them:
// a blend of 0 or 255 gives the pixel or the colour exactly, and a span of its own costs
// more than a few blends.
constexpr int kShortestRun = 4;

// A trimmed glyph's rows as spans: empty stretches left out, covered ones filled, the rest
// blended.
template <typename Span>
std::vector<Span> SpansOf(const Glyph& g) {
  std::vector<Span> spans;
  const auto add = [&](int x, int y, int length, bool solid) {
    spans.push_back(Span{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(length), solid});
  };
  for (int y = 0; y < g.height; ++y) {
    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
    // Where the run of pixels equal to cov[x] ends.
    const auto runEnd = [&](int x) {
      int e = x;
      while (e < g.width && cov[e] == cov[x]) ++e;
      return e;
    };
    int x = 0;
    while (x < g.width) {
      if (cov[x] == 0) {
        x = runEnd(x);
        continue;
      }
      if (cov[x] == 255 && runEnd(x) - x >= kShortestRun) {
        add(x, y, runEnd(x) - x, true);
        x = runEnd(x);
        continue;
      }
      const int from = x;
      while (x < g.width) {
        if (cov[x] != 0 && cov[x] != 255) {
          ++x;
          continue;
        }
        const int e = runEnd(x);
        if (e - x >= kShortestRun || (cov[x] == 0 && e == g.width)) break;
        x = e;
      }
      add(from, y, x - from, false);
    }
  }
  return spans;
}

// Each pixel of `to` blended towards the colour by its coverage, 0 to 255, rounded as
// Div255 rounds. The three fields are worked in one word, a 16-bit lane each: no lane passes
// 255 * 64 + 128, so none carries into the next. `colour` holds the colour's fields so laid out.
void Blend(std::uint16_t* to, const std::uint8_t* cov, int n, std::uint64_t colour) {
  constexpr std::uint64_t kLow = 0x00FF'00FF'00FF;  // each lane's low byte
  constexpr std::uint64_t kHalf = 0x0080'0080'0080;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t a = cov[i];
    const std::uint64_t d = to[i];
    const std::uint64_t lanes = (d >> 11) << 32 | ((d >> 5) & 63) << 16 | (d & 31);
    std::uint64_t t = colour * a + lanes * (255 - a) + kHalf;
    // ((t * 257) >> 16) in each lane, as (t + (t >> 8)) >> 8 keeps it within 16 bits.
    t = (t + ((t >> 8) & kLow)) >> 8 & kLow;
    to[i] = static_cast<std::uint16_t>((t >> 32) << 11 | ((t >> 16) & 63) << 5 | (t & 31));
  }
}

}  // namespace

SoftDrawing::Face& SoftDrawing::FaceFor(int size) {
  auto face =
      std::find_if(faces_.begin(), faces_.end(), [size](const Face& f) { return f.size == size; });
  if (face == faces_.end()) {
    face = faces_.insert(faces_.end(), Face{});
    face->size = size;
  }
  return *face;
}

const SoftDrawing::CachedGlyph& SoftDrawing::GlyphFor(Face& face, char c) {
  CachedGlyph& cached = face.glyphs[static_cast<unsigned char>(c) & 127];
  if (!cached.ready) {
    cached.glyph = Trimmed(glyphs_.Render(c, face.size));
    cached.spans = SpansOf<Span>(cached.glyph);
    cached.ready = true;
  }
  return cached;
}

void SoftDrawing::DrawText(int x, int y, std::string_view text, const TextStyle& style) {
  drawn_ = true;
  const std::uint64_t colour = std::uint64_t{style.colour.r} >> 3 << 32 |
                               std::uint64_t{style.colour.g} >> 2 << 16 |
                               std::uint64_t{style.colour.b} >> 3;
  const std::uint16_t solid = PackRgb565(style.colour.r, style.colour.g, style.colour.b);
  Face& face = FaceFor(style.size);
  int pen = x;
  for (char c : text) {
    const CachedGlyph& cached = GlyphFor(face, c);
    const Glyph& g = cached.glyph;
    const int left = pen + g.left, top = y + g.top;
    pen += g.advance;
    if (top >= kHeight || top + g.height <= 0 || left >= kWidth || left + g.width <= 0) continue;
    for (const Span& s : cached.spans) {
      const int py = top + s.y;
      if (py < 0 || py >= kHeight) continue;
      const int px = left + s.x;
      const int from = std::max(0, -px), to = std::min<int>(s.length, kWidth - px);
      if (from >= to) continue;
      std::uint16_t* row = back_.Row(py) + px;
      if (s.solid) {
        std::fill(row + from, row + to, solid);
      } else {
        const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(s.y) * g.width + s.x;
        Blend(row + from, cov + from, to - from, colour);
      }
    }
  }
}

int SoftDrawing::TextWidth(std::string_view text, const TextStyle& style) {
  Face& face = FaceFor(style.size);
  int width = 0;
  for (char c : text) width += GlyphFor(face, c).glyph.advance;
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

// Square brushes stamped along the line, one per step of its longer axis. The steps that
// share a row (or, for a steep line, a column) together cover one rectangle, filled at once.
void SoftDrawing::DrawLine(int x0, int y0, int x1, int y1, int thickness, Rgb colour) {
  drawn_ = true;
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  const int half = thickness / 2;
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  const auto at = [&](int i, int from, int to) {
    return steps == 0 ? from : from + (to - from) * i / steps;
  };
  int i = 0;
  while (i <= steps) {
    // The run of steps from i on that stay on the minor axis' line.
    const int minor = steep ? at(i, x0, x1) : at(i, y0, y1);
    int last = i;
    while (last < steps && (steep ? at(last + 1, x0, x1) : at(last + 1, y0, y1)) == minor) ++last;
    if (steep) {
      const int ya = at(i, y0, y1), yb = at(last, y0, y1);
      const int top = std::min(ya, yb) - half, bottom = std::max(ya, yb) - half + thickness;
      FillRect({minor - half, top, minor - half + thickness, bottom}, colour);
    } else {
      const int xa = at(i, x0, x1), xb = at(last, x0, x1);
      const int left = std::min(xa, xb) - half, right = std::max(xa, xb) - half + thickness;
      FillRect({left, minor - half, right, minor - half + thickness}, colour);
    }
    i = last + 1;
  }
}

SurfaceId SoftDrawing::KeepBackBuffer(const Rect& area, SurfaceId reuse) {
  const Rect c = Clip(area, kWidth, kHeight);
  if (c.right <= c.left || c.bottom <= c.top) return -1;
  const int w = c.right - c.left, h = c.bottom - c.top;
  const bool ours = reuse >= 0 && static_cast<std::size_t>(reuse) < slots_.size() &&
                    slots_[static_cast<std::size_t>(reuse)].live &&
                    slots_[static_cast<std::size_t>(reuse)].kept;
  SurfaceId id = reuse;
  if (!ours) {
    id = static_cast<SurfaceId>(FreeSlot());
  }
  Slot& slot = slots_[static_cast<std::size_t>(id)];
  if (!ours || slot.width != w || slot.height != h) {
    slot = Slot{true, Surface(w, h), "(kept)", w, h, true};
  }
  for (int y = 0; y < h; ++y) {
    std::memcpy(slot.surface->Row(y), back_.Row(c.top + y) + c.left,
                static_cast<std::size_t>(w) * sizeof(std::uint16_t));
  }
  return id;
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
