#include "display/View.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

namespace {

constexpr std::int64_t kAnimationStepMs = 1000;  // one step per 1000/15 ms, in fifteenths
constexpr int kSheetFrames = 15;

}  // namespace

// Which four pictures of the strip each reel shows, worked out from its position.
void View::SelectReelBands(const GameState& s) {
  for (int r = 1; r <= 5; ++r) {
    const int pos = s.ReelPos(r);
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
void View::DrawReels(const GameState& s, IDrawing& d) const {
  for (int r = 1; r <= 5; ++r) {
    const int x = kReelLeft[static_cast<std::size_t>(r - 1)];
    const int offset = s.ReelPos(r) - kSymbolHeight * ReelBand(r);
    const auto& pics = ReelPicture[static_cast<std::size_t>(r - 1)];
    const auto pic = [this, &pics](std::size_t j) { return surfaces_[kSymbolPictures[pics[j]]]; };
    d.BltFast(x, 113, pic(0), {0, offset, 120, 120});
    const int h = 120 - offset;
    d.BltFast(x, 113 + h, pic(1), {0, 0, 120, 120});
    d.BltFast(x, 233 + h, pic(2), {0, 0, 120, 120});
    d.BltFast(x, 353 + h, pic(3), {0, 0, 120, offset});
  }
}

// The source rectangles are fixed before anything is drawn, so an advance shows from the
// next frame on.
void View::TakeAnimationRects() {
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

void RunSequence(const Sequence& s, IDrawing& d, std::int64_t now) {
  bool any = false;
  for (int r = 1; r <= 5; ++r) any = any || s.on(r) != 0;
  if (!any) return;  // the counter rests while nothing is marked
  // 15 frames a second: advance once the last advance is 1000/15 ms old.
  if ((s.tick * kSheetFrames + kAnimationStepMs) <= now * kSheetFrames) {
    s.tick = now;
    if (++s.frame == kSheetFrames) s.frame = 1;
  }
  for (int r = 1; r <= 5; ++r) {
    if (s.on(r)) d.BltFast(kReelLeft[static_cast<std::size_t>(r - 1)], s.y(r), s.sheet, s.rect);
  }
}

}  // namespace

void View::DrawSymbolAnimations(const GameState& s, IDrawing& d, std::int64_t tick) {
  RunSequence({s.TutAnimOn, s.TutAnimY, AnimFrame, AnimTick, surfaces_[Pic("ANIM")], AnimRect}, d,
              tick);
  RunSequence(
      {s.PyrAnimOn, s.PyrAnimY, PyrAnimFrame, PyrAnimTick, surfaces_[Pic("PYRANIM")], PyrAnimRect},
      d, tick);
}

}  // namespace velquara
