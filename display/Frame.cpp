#include "game/Form1.h"
#include "platform/Error.h"
#include "ui/ControlTable.h"

namespace velquara {

namespace {

constexpr TextStyle kMeterText{24, {250, 250, 250}};
constexpr TextStyle kFreeGamesText{48, {251, 254, 4}};
constexpr Rect kWholePicture{0, 0, 0, 0};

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

void Form1::ComputeDigitShifts() {
  WinDigitShift = DigitShift(WinShown, 9, WinDigitShift);
  CreditsDigitShift = DigitShift(Credits, 9, CreditsDigitShift);
  BetDigitShift = DigitShift(TotalBet, 4, BetDigitShift);
}

void Form1::DrawMeter(int x, int y, std::int32_t value, const TextStyle& style) {
  // Formatted by hand: no allocation in a frame.
  char text[12];
  char* end = text + sizeof text;
  char* p = end;
  std::int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--p = '-';
  platform_.drawing.DrawText(x, y, std::string_view(p, static_cast<std::size_t>(end - p)), style);
}

void Form1::DrawMainScreen() {
  IDrawing& d = platform_.drawing;
  TakeAnimationRects();
  d.BltFast(0, 0, Backdrop, {0, 0, 800, 600});
  DrawReels();
  DrawMeter(140 - CreditsDigitShift, 42, Credits, kMeterText);
  DrawMeter(650 - WinDigitShift, 42, WinShown, kMeterText);
  DrawMeter(390 - BetDigitShift, 42, TotalBet, kMeterText);
  d.BltFast(10, 104, LeftLampPics[LeftLampIndex], {0, 0, 38, 380});
  d.BltFast(752, 104, RightLampPics[RightLampIndex], {0, 0, 38, 380});
  DrawSymbolAnimations();
  CheckWinAnimation();
}

void Form1::DrawMenuOverlays() {
  IDrawing& d = platform_.drawing;
  d.BltFast(0, 0, MainMenuPic, kWholePicture);
  if (ReelSpeedShown) d.BltFast(168, 0, ReelSpeedPic, kWholePicture);
  if (AboutShown) d.BltFast(168, 0, AboutPic, kWholePicture);
  if (PaylinesShown) d.BltFast(0, 0, PaylinesPic, kWholePicture);
  if (PayTableShown) d.BltFast(0, 0, PayTablePic, kWholePicture);
}

// Composes one frame and shows it. An error abandons the frame without a flip, so the
// screen keeps the last one; the next frame starts afresh.
void Form1::blt() {
  if (!DisplayReady) return;
  IDrawing& d = platform_.drawing;
  try {
    WinCountUp();
    SelectReelBands();
    ComputeDigitShifts();
    DisplayRecovery();
    if (ReelsShown) DrawMainScreen();
    if (GambleShown) GambleFrameStep();
    if (MenuShown) DrawMenuOverlays();
    if (SplashTime > 1) {
      SplashShown = kFalse;
      platform_.controls.SetTimerEnabled(TimerId::TimerSScreen, false);
    }
    if (FeatureTriggered) d.BltFast(4, 499, YouWonPic, {0, 0, 792, 98});
    if (FeatureActive) {
      d.BltFast(4, 499, RemainingPic, {0, 0, 792, 98});
      DrawMeter(40, 500, FreeGames - 1, kFreeGamesText);
    }
    if (SplashShown) d.BltFast(0, 0, SplashPic, {0, 0, 800, 600});
    d.Flip();
  } catch (const PlatformError&) {
  }
}

}  // namespace velquara
