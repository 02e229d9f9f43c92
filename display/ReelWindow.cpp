#include "evaluation/ReelStrip.h"
#include "game/Form1.h"

namespace velquara {

namespace {

constexpr std::int64_t kAnimationStepMs = 1000;  // one step per 1000/15 ms, in fifteenths
constexpr int kSheetFrames = 15;

}  // namespace

// Which four pictures of the strip each reel shows, worked out from its position.
void Form1::SelectReelBands() {
  for (int r = 1; r <= 5; ++r) {
    const int pos = ReelPos(r);
    if (pos < 0 || pos > 2999) continue;  // keeps the last frame's pictures
    const int k = pos / kSymbolHeight;
    ReelBand(r) = static_cast<std::uint8_t>(k);
    for (int j = 1; j <= 4; ++j) {
      ReelPicture[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)] =
          kPictureOf[static_cast<std::size_t>(StripAt(k + j - 2))];
    }
  }
}

// Four pictures per reel, the first and last clipped to the window's edges.
void Form1::DrawReels() {
  IDrawing& d = platform_.drawing;
  for (int r = 1; r <= 5; ++r) {
    const int x = kReelLeft[static_cast<std::size_t>(r - 1)];
    const int offset = ReelPos(r) - kSymbolHeight * ReelBand(r);
    const auto& pics = ReelPicture[static_cast<std::size_t>(r - 1)];
    d.BltFast(x, 113, SymbolPics[pics[0]], {0, offset, 120, 120});
    const int h = 120 - offset;
    d.BltFast(x, 113 + h, SymbolPics[pics[1]], {0, 0, 120, 120});
    d.BltFast(x, 233 + h, SymbolPics[pics[2]], {0, 0, 120, 120});
    d.BltFast(x, 353 + h, SymbolPics[pics[3]], {0, 0, 120, offset});
  }
}

// The source rectangles are fixed before anything is drawn, so an advance shows from the
// next frame on.
void Form1::TakeAnimationRects() {
  const SheetFrame& a = LookUpTable[static_cast<std::size_t>(AnimFrame)];
  AnimRect = {a.left, a.top, a.left + 120, a.top + 120};
  const SheetFrame& p = LookUpTable2[static_cast<std::size_t>(PyrAnimFrame)];
  PyrAnimRect = {p.left, p.top, p.left + 120, p.top + 120};
}

namespace {

struct Sequence {
  const Array1<std::int16_t, 5>& on;
  const Array1<std::int16_t, 5>& y;
  std::int16_t& frame;
  std::int64_t& tick;
  SurfaceId sheet;
  const Rect& rect;
};

void RunSequence(const Sequence& s, IDrawing& d, const IClock& clock) {
  bool any = false;
  for (int r = 1; r <= 5; ++r) any = any || s.on(r) != 0;
  if (!any) return;  // the counter rests while nothing is marked
  // 15 frames a second: advance once the last advance is 1000/15 ms old.
  if ((s.tick * kSheetFrames + kAnimationStepMs) <= clock.TickCount() * kSheetFrames) {
    s.tick = clock.TickCount();
    if (++s.frame == kSheetFrames) s.frame = 1;
  }
  for (int r = 1; r <= 5; ++r) {
    if (s.on(r)) d.BltFast(kReelLeft[static_cast<std::size_t>(r - 1)], s.y(r), s.sheet, s.rect);
  }
}

}  // namespace

void Form1::DrawSymbolAnimations() {
  RunSequence({TutAnimOn, TutAnimY, AnimFrame, AnimTick, AnimSheet, AnimRect}, platform_.drawing,
              platform_.clock);
  RunSequence({PyrAnimOn, PyrAnimY, PyrAnimFrame, PyrAnimTick, PyrAnimSheet, PyrAnimRect},
              platform_.drawing, platform_.clock);
}

}  // namespace velquara
