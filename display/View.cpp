#include "display/View.h"

#include <algorithm>

#include "display/Meters.h"
#include "rules/Keys.h"

namespace velquara {

namespace {

constexpr TextStyle kMeterText{24, {250, 250, 250}};
constexpr TextStyle kFreeGamesText{48, {251, 254, 4}};
constexpr Rect kWholePicture{0, 0, 0, 0};

// How wide the lit frame around the current speed's key is; SPEEDLIT is a key with the
// frame on every side.
constexpr int kSpeedFrame = 6;
static_assert(std::all_of(kSpeedKeys.begin(), kSpeedKeys.end(), [](const SpeedKey& k) {
  return Layout(k.key).w + 2 * kSpeedFrame == kPictures[Pic("SPEEDLIT")].width &&
         Layout(k.key).h + 2 * kSpeedFrame == kPictures[Pic("SPEEDLIT")].height;
}));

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

}  // namespace

void View::ComputeDigitShifts(const GameState& s) {
  WinDigitShift = DigitShift(s.WinShown, 9, WinDigitShift);
  CreditsDigitShift = DigitShift(s.Credits, 9, CreditsDigitShift);
  BetDigitShift = DigitShift(s.TotalBet, 4, BetDigitShift);
}

void View::DrawMainScreen(const GameState& s, IDrawing& d, std::int64_t tick) {
  TakeAnimationRects();
  d.BltFast(0, 0, surfaces_[Pic("BACKDROP")], {0, 0, 800, 600});
  DrawReels(s, d);
  DrawMeter(d, 140 - CreditsDigitShift, 42, s.Credits, kMeterText, kCreditWindow);
  DrawMeter(d, 650 - WinDigitShift, 42, s.WinShown, kMeterText, kWinWindow);
  DrawMeter(d, 390 - BetDigitShift, 42, s.TotalBet, kMeterText, kBetWindow);
  d.BltFast(10, 104, surfaces_[kLeftLampPictures[s.LeftLampIndex]], {0, 0, 38, 380});
  d.BltFast(752, 104, surfaces_[kRightLampPictures[s.RightLampIndex]], {0, 0, 38, 380});
  DrawSymbolAnimations(s, d, tick);
  CheckWinAnimation(s, d, tick);
}

// The speed in use is lit as a frame around its key. Only the frame is copied, four strips
// of SPEEDLIT, so the key's own face from the panel shows inside it; a speed that no key
// offers lights nothing.
void View::DrawCurrentSpeed(const GameState& s, IDrawing& d) const {
  constexpr int ring = kSpeedFrame;
  const SurfaceId lit = surfaces_[Pic("SPEEDLIT")];
  for (const SpeedKey& k : kSpeedKeys) {
    if (k.speed != s.ReelSpeed) continue;
    const ButtonLayout& b = velquara::Layout(k.key);  // not the view's own Layout
    const int w = b.w + 2 * ring, h = b.h + 2 * ring;
    d.BltFast(b.x - ring, b.y - ring, lit, {0, 0, w, ring});
    d.BltFast(b.x - ring, b.y + b.h, lit, {0, h - ring, w, h});
    d.BltFast(b.x - ring, b.y, lit, {0, ring, ring, h - ring});
    d.BltFast(b.x + b.w, b.y, lit, {w - ring, ring, w, h - ring});
  }
}

void View::DrawMenuOverlays(const GameState& s, IDrawing& d) const {
  d.BltFast(0, 0, surfaces_[Pic("MAINMENU")], kWholePicture);
  d.BltFast(166, 0, surfaces_[Pic("MENURECALL")], kWholePicture);
  if (s.ReelSpeedShown) {
    d.BltFast(168, 0, surfaces_[Pic("REELSPEED")], kWholePicture);
    DrawCurrentSpeed(s, d);
  }
  if (s.AboutShown) d.BltFast(168, 0, surfaces_[Pic("ABOUT")], kWholePicture);
  if (s.PaylinesShown) d.BltFast(0, 0, surfaces_[Pic("PAYLINES")], kWholePicture);
  if (s.PayTableShown) d.BltFast(0, 0, surfaces_[Pic("PAYTABLE")], kWholePicture);
  if (s.RecallShown) DrawRecall(s, d);
}

void View::Compose(const GameState& s, IDrawing& d, std::int64_t tick) {
  lastComposed_ = s;
  lastLayout_ = CurrentLayout();
  composed_ = true;
  if (s.ReelsShown) {
    DrawMainScreen(s, d, tick);
    DrawWinLines(s, d, tick);
  }
  if (s.GambleShown) DrawGambleTable(s, d);
  if (s.MenuShown) DrawMenuOverlays(s, d);
  if (s.FeatureTriggered) d.BltFast(4, 499, surfaces_[Pic("YOUWON")], {0, 0, 792, 98});
  if (s.FeatureActive) {
    d.BltFast(4, 499, surfaces_[Pic("REMAINING")], {0, 0, 792, 98});
    // The number still to play after this one, as the panel has always counted.
    DrawMeter(d, 40, 500, s.FreeGames - 1, kFreeGamesText, kFreeGamesWindow);
  }
  DrawFeatureTotal(s, d, tick);
  DrawRefusal(s, d, tick);
  if (s.SplashShown) {
    d.BltFast(0, 0, surfaces_[Pic("SSCREEN")], {0, 0, 800, 600});
  } else {
    DrawAids(s, d, tick);
  }
  DrawNotice(d);
}

}  // namespace velquara
