#include "display/View.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

// Every cell of a paying run flashes: the yellow tile covers it in the second half of a
// 700 ms cycle that all lines share. TUT runs animate instead of flashing. The picture the
// cycle starts again at tiles the first paying line only, as the panel always has.
void View::CheckWinAnimation(const GameState& s, IDrawing& d, std::int64_t tick) const {
  // A win lost in the gamble flashes no cells: they would show it as still paid.
  if (reducedMotion || !motion.TilesOn(tick) || s.Log.LostInGamble()) return;
  const bool restarts = motion.BlinkRestarts(tick);
  const SurfaceId tile = surfaces_[kSymbolPictures[kYellowBackPicture]];
  for (int line = 1; line <= kLineCount; ++line) {
    const int run = FlashingRun(s, line);
    if (run == 0) continue;
    for (int reel = 1; reel <= run; ++reel) {
      const int y = kRowTop[LineRow(line, reel)];
      d.BltFast(kReelLeft[static_cast<std::size_t>(reel - 1)], y, tile, {0, 0, 120, 120});
    }
    if (restarts) return;
  }
}

}  // namespace velquara
