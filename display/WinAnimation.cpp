#include "display/View.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

namespace {

constexpr std::int64_t kBlinkHalfMs = 350;
constexpr std::int64_t kBlinkCycleMs = 700;

}  // namespace

// Every cell of a paying run flashes: the yellow tile covers it in the second half of a
// 700 ms cycle that all lines share. TUT runs animate instead of flashing.
void View::CheckWinAnimation(const GameState& s, IDrawing& d, std::int64_t tick) {
  const SurfaceId tile = surfaces_[kSymbolPictures[kYellowBackPicture]];
  for (int line = 1; line <= kLineCount; ++line) {
    int longest = 0;
    bool paying = false;
    for (int g = 1; g < kGroupCount; ++g) {
      const int c = s.LineHits(g, line);
      longest = c > longest ? c : longest;
      paying = paying || (g <= 4 ? c >= 2 : c >= 3);
    }
    if (!paying) continue;
    if (tick < BlinkTick + kBlinkHalfMs) continue;
    for (int reel = 1; reel <= longest; ++reel) {
      const int y = kRowTop[LineRow(line, reel)];
      d.BltFast(kReelLeft[static_cast<std::size_t>(reel - 1)], y, tile, {0, 0, 120, 120});
    }
    if (tick >= BlinkCycleTick + kBlinkCycleMs) BlinkTick = BlinkCycleTick = tick;
  }
}

}  // namespace velquara
