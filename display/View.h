#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "display/Aids.h"
#include "display/Lamps.h"
#include "display/Motion.h"
#include "display/Notice.h"
#include "display/PictureTable.h"
#include "display/Scene.h"
#include "evaluation/FixedText.h"
#include "platform/Drawing.h"
#include "rules/GameState.h"

namespace velquara {

// What the player sees, composed from what it is given (display/Scene.h). Besides that it
// keeps the loaded pictures, its memory of time (`motion`), and what the last picture was
// drawn from; it never changes the game.
class View {
 public:
  static constexpr SurfaceId kNoSurface = -1;

  View() {
    surfaces_.fill(kNoSurface);
    recallSymbols_.fill(kNoSurface);
  }

  // Loads every picture of the table in its order, releasing any held first, so that a
  // reload after a lost display keeps memory flat.
  void InitSurfaces(IDrawing& d);
  void ReleaseSurfaces(IDrawing& d);
  SurfaceId Surface(std::size_t picture) const { return surfaces_[picture]; }

  // The frame from the scene. The messages that came up start their time before it is drawn,
  // and the animations take their step after it.
  void Compose(const Scene& scene, IDrawing& d);
  // Whether composing now could give another picture than the last one: the scene moved,
  // or something on screen moves with time. An idle screen is then not drawn again.
  bool NeedsCompose(const Scene& scene) const;
  // The pictures were loaded again: the next frame is drawn whatever it shows.
  void Invalidate() { composed_ = false; }
  bool alwaysCompose = false;  // for checks that skipping changes nothing
  // The player asked for less motion: the pharaoh and the pyramid show a still picture of
  // their sheets and the paying cells do not blink (the line drawn over them and the strip
  // still say which paid). The reels spin, as they show the outcome. The memory of time runs
  // on as it would, so that motion let back resumes where it would have been.
  bool reducedMotion = false;

  // The screen's memory of time; the placement is taken before each frame's events.
  Motion motion;

  // The strip across the foot of the reels that says the pays, refusals and a lost win.
  static constexpr Rect kStrip{71, 474, 727, 499};
  // No frame touches the heap: the strip's words are put together in place.
  using StripLine = FixedText<96>;

  // Both animations' sheets are 5 x 3 frames of 120 pixels, taken down each column.
  struct SheetFrame {
    std::int32_t top, left;
  };
  static constexpr std::array<SheetFrame, kSheetFrames> kSheetTable = [] {
    std::array<SheetFrame, kSheetFrames> table{};
    for (std::int32_t i = 0; i < kSheetFrames; ++i)
      table[static_cast<std::size_t>(i)] = {120 * (i % 3), 120 * (i / 3)};
    return table;
  }();

 private:
  void DrawMainScreen(const GameState& s, IDrawing& d, std::int64_t tick) const;
  void DrawReels(const GameState& s, IDrawing& d) const;
  void DrawSymbolAnimations(const GameState& s, IDrawing& d) const;
  void CheckWinAnimation(const GameState& s, IDrawing& d, std::int64_t tick) const;
  void DrawGambleTable(const GameState& s, IDrawing& d) const;
  void DrawMenuOverlays(const Scene& scene, IDrawing& d);
  void DrawCurrentSpeed(const GameState& s, IDrawing& d) const;
  // Why a press was turned down, while the strip says so; empty when it says no refusal.
  StripLine RefusalWords(const Scene& scene) const;
  void DrawWinLines(const Scene& scene, bool refused, IDrawing& d) const;
  void DrawPath(const GameState& s, IDrawing& d, int line, int run) const;
  SurfaceId LampPicture(const GameState& s, LampSide side) const;
  void DrawFeatureTotal(const GameState& s, IDrawing& d, std::int64_t tick) const;
  void DrawRefusal(std::string_view refusal, IDrawing& d) const;
  void DrawNotice(const KeepingNotice& k, IDrawing& d) const;
  void DrawAids(const Scene& scene, IDrawing& d) const;
  void DrawHelp(IDrawing& d) const;
  void DrawRecall(const GameState& s, const std::vector<GameLog>& games, IDrawing& d) const;
  void DrawRecalledSpin(const GameLog& game, std::size_t spin, IDrawing& d) const;
  // The records screen, from the picture kept of it while the history was not read again.
  void ShowRecords(const Scene& scene, IDrawing& d);
  void DrawRecords(const Records& r, IDrawing& d) const;
  void DrawCreditChart(const Records& r, IDrawing& d) const;

  std::array<SurfaceId, kPictures.size()> surfaces_{};
  // The symbols again at the recall screen's size, by picture number.
  static constexpr int kRecallCell = 90;
  std::array<SurfaceId, kSymbolPictures.size()> recallSymbols_{};
  // What the last composed picture was drawn from: the scene, and the placement taken before
  // that frame's events. The history's reading counts only while a screen shows it.
  GameState lastComposed_{};
  Placement lastPlacement_{};
  Aids lastAids_{};
  std::uint16_t lastAutoplayLeft_ = 0;
  KeepingNotice lastKeeping_{};
  std::uint64_t lastHistoryRead_ = 0;
  bool composed_ = false;
  // The records screen as last drawn and the reading it was drawn from: drawing its words and
  // chart takes several times as long as copying the screen, and it stays open for many frames.
  SurfaceId keptRecords_ = kNoSurface;
  std::uint64_t keptRecordsRead_ = 0;
};

}  // namespace velquara
