#include "display/Motion.h"

#include "display/PictureTable.h"
#include "evaluation/Pays.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

namespace {

// The meters are moved 9 pixels left for each digit after the first, up to nine digits; a
// longer number keeps the shift it had.
std::int16_t DigitShift(std::int32_t v, int maxDigits, std::int16_t previous) {
  std::int32_t limit = 10;
  for (int digits = 1; digits <= maxDigits; ++digits, limit *= 10) {
    if (v < limit) return static_cast<std::int16_t>(9 * (digits - 1));
    if (digits == 9) break;
  }
  return previous;
}

// 15 frames a second: a marked sheet advances once its last advance is 1000/15 ms old.
void Advance(SheetRun& run, const Array1<std::int16_t, 5>& on, std::int64_t now) {
  bool any = false;
  for (int r = 1; r <= 5; ++r) any = any || on(r) != 0;
  if (!any) return;  // the counter rests while nothing is marked
  if ((run.tick * kSheetFrames + kAnimationStepMs) <= now * kSheetFrames) {
    run.tick = now;
    if (++run.frame == kSheetFrames) run.frame = 1;
  }
}

}  // namespace

int FlashingRun(const GameState& s, int line) {
  int longest = 0;
  bool paying = false;
  for (int g = 1; g < kGroupCount; ++g) {
    const int c = s.LineHits(g, line);
    longest = c > longest ? c : longest;
    paying = paying || (g <= 4 ? c >= 2 : c >= 3);
  }
  return paying ? longest : 0;
}

void Placement::Take(const GameState& s) {
  for (int r = 1; r <= 5; ++r) {
    const int pos = s.ReelPos(r);
    if (pos < 0 || pos > 2999) continue;  // keeps the last frame's pictures
    const int k = pos / kSymbolHeight;
    band(r) = static_cast<std::uint8_t>(k);
    for (int j = 1; j <= 4; ++j) {
      pictures[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)] =
          kPictureOf[static_cast<std::size_t>(StripAt(k + j - 2))];
    }
  }
  winShift = DigitShift(s.WinShown, 9, winShift);
  creditsShift = DigitShift(s.Credits, 9, creditsShift);
  betShift = DigitShift(s.TotalBet, 4, betShift);
}

void Motion::NoteMessages(const GameState& s, std::int64_t tick) {
  if (s.ReelsShown) {
    PayList pays{};
    const bool paid =
        ListPays(s.LineHits, s.PyramidCount, s.LastLineStake, s.LastTotalStake, pays) > 0;
    if (paid && (s.LineHits != linesShown || s.PyramidCount != pyramidsShown)) {
      linesShown = s.LineHits;
      pyramidsShown = s.PyramidCount;
      linesSince = tick;
    }
  }
  if (s.RefusalCount != refusalsSeen) {
    refusalsSeen = s.RefusalCount;
    refusalSince = tick;
  }
  if (!s.FeatureTotalShown) {
    totalUp = false;
  } else if (!totalUp) {
    totalUp = true;
    totalSince = tick;
  }
}

void Motion::StepAnimations(const GameState& s, std::int64_t tick) {
  if (!s.ReelsShown) return;  // the animations are the reels' own
  Advance(tut, s.TutAnimOn, tick);
  Advance(pyramid, s.PyrAnimOn, tick);
  if (!BlinkRestarts(tick)) return;
  for (int line = 1; line <= kLineCount; ++line) {
    if (FlashingRun(s, line) > 0) {
      blinkTick = blinkCycleTick = tick;
      return;
    }
  }
}

}  // namespace velquara
