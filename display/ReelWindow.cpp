#include "display/View.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

// Four pictures per reel, the first and last clipped to the window's edges.
void View::DrawReels(const GameState& s, IDrawing& d) const {
  for (int r = 1; r <= 5; ++r) {
    const int x = kReelLeft[static_cast<std::size_t>(r - 1)];
    const int offset = s.ReelPos(r) - kSymbolHeight * motion.placement.band(r);
    const auto& pics = motion.placement.pictures[static_cast<std::size_t>(r - 1)];
    const auto pic = [this, &pics](std::size_t j) { return surfaces_[kSymbolPictures[pics[j]]]; };
    d.BltFast(x, 113, pic(0), {0, offset, 120, 120});
    const int h = 120 - offset;
    d.BltFast(x, 113 + h, pic(1), {0, 0, 120, 120});
    d.BltFast(x, 233 + h, pic(2), {0, 0, 120, 120});
    d.BltFast(x, 353 + h, pic(3), {0, 0, 120, offset});
  }
}

namespace {

// A sheet's frames on the reels it is marked for. The frame is the one its run stood at as
// the picture began: an advance shows from the next picture on.
void DrawSheet(IDrawing& d, SurfaceId sheet, std::int16_t frame, const Array1<std::int16_t, 5>& on,
               const Array1<std::int16_t, 5>& y) {
  const View::SheetFrame& f = View::kSheetTable[static_cast<std::size_t>(frame)];
  const Rect rect{f.left, f.top, f.left + 120, f.top + 120};
  for (int r = 1; r <= 5; ++r) {
    if (on(r)) d.BltFast(kReelLeft[static_cast<std::size_t>(r - 1)], y(r), sheet, rect);
  }
}

}  // namespace

// With less motion asked for, each sheet shows its first picture, the one it starts from.
void View::DrawSymbolAnimations(const GameState& s, IDrawing& d) const {
  const auto frame = [this](const SheetRun& run) {
    return reducedMotion ? std::int16_t{0} : run.frame;
  };
  DrawSheet(d, surfaces_[Pic("ANIM")], frame(motion.tut), s.TutAnimOn, s.TutAnimY);
  DrawSheet(d, surfaces_[Pic("PYRANIM")], frame(motion.pyramid), s.PyrAnimOn, s.PyrAnimY);
}

}  // namespace velquara
