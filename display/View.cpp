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

}  // namespace

void View::DrawMainScreen(const GameState& s, IDrawing& d, std::int64_t tick) const {
  const Placement& at = motion.placement;
  d.BltFast(0, 0, surfaces_[Pic("BACKDROP")], {0, 0, 800, 600});
  DrawReels(s, d);
  DrawMeter(d, 140 - at.creditsShift, 42, s.Credits, kMeterText, kCreditWindow);
  DrawMeter(d, 650 - at.winShift, 42, s.WinShown, kMeterText, kWinWindow);
  DrawMeter(d, 390 - at.betShift, 42, s.TotalBet, kMeterText, kBetWindow);
  d.BltFast(kLampColumnLeft[0], kLampColumnTop, LampPicture(s, LampSide::Left),
            {0, 0, kLampColumnWidth, kLampColumnHeight});
  d.BltFast(kLampColumnLeft[1], kLampColumnTop, LampPicture(s, LampSide::Right),
            {0, 0, kLampColumnWidth, kLampColumnHeight});
  DrawSymbolAnimations(s, d);
  CheckWinAnimation(s, d, tick);
}

SurfaceId View::LampPicture(const GameState& s, LampSide side) const {
  return side == LampSide::Left ? surfaces_[kLeftLampPictures[s.LeftLampIndex]]
                                : surfaces_[kRightLampPictures[s.RightLampIndex]];
}

// The speed in use is lit as a frame around its key. Only the frame is copied, four strips
// of SPEEDLIT, so the key's own face from the panel shows inside it; a speed that no key
// offers lights nothing.
void View::DrawCurrentSpeed(const GameState& s, IDrawing& d) const {
  constexpr int ring = kSpeedFrame;
  const SurfaceId lit = surfaces_[Pic("SPEEDLIT")];
  for (const SpeedKey& k : kSpeedKeys) {
    if (k.speed != s.ReelSpeed) continue;
    const ButtonLayout& b = Layout(k.key);
    const int w = b.w + 2 * ring, h = b.h + 2 * ring;
    d.BltFast(b.x - ring, b.y - ring, lit, {0, 0, w, ring});
    d.BltFast(b.x - ring, b.y + b.h, lit, {0, h - ring, w, h});
    d.BltFast(b.x - ring, b.y, lit, {0, ring, ring, h - ring});
    d.BltFast(b.x + b.w, b.y, lit, {w - ring, ring, w, h - ring});
  }
}

void View::DrawMenuOverlays(const Scene& scene, IDrawing& d) {
  const GameState& s = scene.state;
  d.BltFast(0, 0, surfaces_[Pic("MAINMENU")], kWholePicture);
  // The recall key stands beside the menu; the reel speed and about panels open over its
  // place and it cannot be pressed under them, so it is not left showing past their edge.
  if (!s.ReelSpeedShown && !s.AboutShown) {
    d.BltFast(166, 0, surfaces_[Pic("MENURECALL")], kWholePicture);
    d.BltFast(166, 78, surfaces_[Pic("MENURECORDS")], kWholePicture);
  }
  if (s.ReelSpeedShown) {
    d.BltFast(168, 0, surfaces_[Pic("REELSPEED")], kWholePicture);
    DrawCurrentSpeed(s, d);
  }
  if (s.AboutShown) d.BltFast(168, 0, surfaces_[Pic("ABOUT")], kWholePicture);
  if (s.PaylinesShown) d.BltFast(0, 0, surfaces_[Pic("PAYLINES")], kWholePicture);
  if (s.PayTableShown) d.BltFast(0, 0, surfaces_[Pic("PAYTABLE")], kWholePicture);
  if (s.RecallShown) DrawRecall(s, scene.recalled, d);
  if (scene.aids.records) ShowRecords(scene, d);
}

// The records cover the whole screen, so what they drew is all the picture kept of them.
void View::ShowRecords(const Scene& scene, IDrawing& d) {
  if (keptRecords_ != kNoSurface && keptRecordsRead_ == scene.historyRead) {
    d.BltFast(0, 0, keptRecords_, kWholePicture);
    return;
  }
  DrawRecords(scene.records, d);
  keptRecords_ = d.KeepBackBuffer({0, 0, 800, 600}, keptRecords_);
  keptRecordsRead_ = scene.historyRead;
}

void View::Compose(const Scene& scene, IDrawing& d) {
  const GameState& s = scene.state;
  const std::int64_t tick = scene.tick;
  // A picture whose drawing fails is not taken as composed: the next frame draws it whole.
  composed_ = false;
  motion.NoteMessages(s, tick);
  // The refusal both hides the pay's words and is drawn over everything.
  const StripLine refusal = RefusalWords(scene);
  if (s.ReelsShown) {
    DrawMainScreen(s, d, tick);
    DrawWinLines(scene, !refusal.View().empty(), d);
  }
  if (s.GambleShown) DrawGambleTable(s, d);
  if (s.MenuShown) DrawMenuOverlays(scene, d);
  if (s.FeatureTriggered) d.BltFast(4, 499, surfaces_[Pic("YOUWON")], {0, 0, 792, 98});
  if (s.FeatureActive) {
    d.BltFast(4, 499, surfaces_[Pic("REMAINING")], {0, 0, 792, 98});
    // The number still to play after this one, as the panel has always counted.
    DrawMeter(d, 40, 500, s.FreeGames - 1, kFreeGamesText, kFreeGamesWindow);
  }
  DrawFeatureTotal(s, d, tick);
  DrawRefusal(refusal.View(), d);
  if (s.SplashShown) {
    d.BltFast(0, 0, surfaces_[Pic("SSCREEN")], {0, 0, 800, 600});
  } else {
    DrawAids(scene, d);
  }
  DrawNotice(scene.keeping, d);
  motion.StepAnimations(s, tick);

  lastComposed_ = s;
  lastPlacement_ = motion.placement;
  if (!(lastAids_ == scene.aids)) lastAids_ = scene.aids;
  lastAutoplayLeft_ = scene.autoplayLeft;
  if (!(lastKeeping_ == scene.keeping)) lastKeeping_ = scene.keeping;
  lastHistoryRead_ = scene.historyRead;
  composed_ = true;
}

bool View::NeedsCompose(const Scene& scene) const {
  const GameState& s = scene.state;
  const std::int64_t tick = scene.tick;
  if (alwaysCompose || !composed_ || !(s == lastComposed_) ||
      !(motion.placement == lastPlacement_) || !(scene.aids == lastAids_) ||
      scene.autoplayLeft != lastAutoplayLeft_ || !(scene.keeping == lastKeeping_) ||
      ((s.RecallShown || scene.aids.records) && scene.historyRead != lastHistoryRead_))
    return true;
  const auto any = [](const Array1<std::int16_t, 5>& marks) {
    for (int r = 1; r <= 5; ++r) {
      if (marks(r) != 0) return true;
    }
    return false;
  };
  // The animations, the blink of a win and its lines' turns all run on the clock.
  // Under a screen that covers the whole picture the reels' animations cannot be seen: the
  // recall screen, left open over a win, would otherwise be composed again every frame.
  const bool covered =
      s.RecallShown || s.PayTableShown || s.PaylinesShown || (s.MenuShown && scene.aids.records);
  const bool moving =
      s.ReelsShown && !covered &&
      (any(s.TutAnimOn) || any(s.PyrAnimOn) || s.LineHits != LineHitTable{} || s.PyramidCount != 0);
  // A message that has yet to leave on its own; one frame's grace for the clock's step.
  constexpr std::int64_t kGrace = 100;
  const bool refusalUp = s.LastRefusal != Refusal::None && motion.refusalSince >= 0 &&
                         tick - motion.refusalSince < kRefusalMs + kGrace;
  const bool totalUp = s.FeatureTotalShown && tick - motion.totalSince < kTotalMs + kGrace;
  const bool volumeUp =
      scene.aids.volumeShownAt >= 0 && tick - scene.aids.volumeShownAt < kVolumeShownMs + kGrace;
  const bool cannotSaveUp =
      scene.keeping.refusedAt >= 0 && tick - scene.keeping.refusedAt < kCannotSaveMs + kGrace;
  return moving || refusalUp || totalUp || volumeUp || cannotSaveUp;
}

}  // namespace velquara
