#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/Aids.h"
#include "display/Notice.h"
#include "display/PictureTable.h"
#include "platform/Drawing.h"
#include "rules/GameState.h"

namespace velquara {

// What the player sees, composed from the game's state. It keeps only what belongs to the
// pictures (surfaces, animation frames and ticks, where the meters stand) and never
// changes the game.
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

  // Taken before the frame's events: which pictures each reel shows, and how far the
  // meters move left for their digits.
  void SelectReelBands(const GameState& s);
  void ComputeDigitShifts(const GameState& s);

  // The frame from the state, with the clock's tick for the animations.
  void Compose(const GameState& s, IDrawing& d, std::int64_t tick);
  // Whether composing now could give another picture than the last one: the state moved,
  // or something on screen moves with time. An idle screen is then not drawn again.
  bool NeedsCompose(const GameState& s, std::int64_t tick) const;
  // The pictures were loaded again: the next frame is drawn whatever it shows.
  void Invalidate() { composed_ = false; }
  // What the screen says of keeping (display/Notice.h).
  void ShowKeeping(KeepingNotice notice) {
    if (notice == keeping_) return;
    keeping_ = std::move(notice);
    composed_ = false;
  }
  const KeepingNotice& Keeping() const { return keeping_; }
  // The games the recall screen pages through, the latest first.
  void ShowHistory(std::vector<GameLog> games) {
    history_ = std::move(games);
    composed_ = false;
  }
  const std::vector<GameLog>& History() const { return history_; }
  // The player's aids as they stand; drawn over everything but the start-up picture.
  void ShowAids(const Aids& aids) {
    if (aids == aids_) return;
    aids_ = aids;
    composed_ = false;
  }
  bool alwaysCompose = false;  // for checks that skipping changes nothing

  struct SheetFrame {
    std::int32_t top, left;
  };
  std::array<SheetFrame, 15> LookUpTable{};
  std::array<SheetFrame, 15> LookUpTable2{};

  std::int16_t WinDigitShift = 0;
  std::int16_t CreditsDigitShift = 0;
  std::int16_t BetDigitShift = 0;

  Array1<std::uint8_t, 5> ReelBand{};
  std::array<std::array<std::uint8_t, 4>, 5> ReelPicture{};  // [reel - 1][j - 1]
  std::int16_t AnimFrame = 0;
  std::int16_t PyrAnimFrame = 0;
  std::int64_t AnimTick = 0;
  std::int64_t PyrAnimTick = 0;
  Rect AnimRect{};
  Rect PyrAnimRect{};
  std::int64_t BlinkTick = 0;
  std::int64_t BlinkCycleTick = 0;

 private:
  // Both animations' sheets are 5 x 3 frames of 120 pixels; each has its own table.
  static void CreateLookUpTable(std::array<SheetFrame, 15>& table);
  void TakeAnimationRects();
  void DrawMainScreen(const GameState& s, IDrawing& d, std::int64_t tick);
  void DrawReels(const GameState& s, IDrawing& d) const;
  void DrawSymbolAnimations(const GameState& s, IDrawing& d, std::int64_t tick);
  void CheckWinAnimation(const GameState& s, IDrawing& d, std::int64_t tick);
  void DrawGambleTable(const GameState& s, IDrawing& d) const;
  void DrawMenuOverlays(const GameState& s, IDrawing& d) const;
  void DrawCurrentSpeed(const GameState& s, IDrawing& d) const;
  void DrawWinLines(const GameState& s, IDrawing& d, std::int64_t tick);
  void DrawFeatureTotal(const GameState& s, IDrawing& d, std::int64_t tick);
  void DrawRefusal(const GameState& s, IDrawing& d, std::int64_t tick);
  void DrawNotice(IDrawing& d) const;
  void DrawAids(const GameState& s, IDrawing& d, std::int64_t tick) const;
  void DrawHelp(IDrawing& d) const;
  void DrawRecall(const GameState& s, IDrawing& d) const;
  void DrawRecalledSpin(const GameLog& game, std::size_t spin, IDrawing& d) const;

  // When each message first showed, so that it can take its turn or its leave.
  LineHitTable linesShown_{};
  std::uint8_t pyramidsShown_ = 0;
  std::int64_t linesSince_ = 0;
  std::uint16_t refusalsSeen_ = 0;
  std::int64_t refusalSince_ = -1;
  bool totalUp_ = false;
  std::int64_t totalSince_ = 0;

  KeepingNotice keeping_;
  Aids aids_;
  std::vector<GameLog> history_;

  std::array<SurfaceId, kPictures.size()> surfaces_{};
  // The symbols again at the recall screen's size, by picture number.
  static constexpr int kRecallCell = 90;
  std::array<SurfaceId, kSymbolPictures.size()> recallSymbols_{};
  // What the last composed picture was drawn from: the state, and the layout taken before
  // that frame's events (a meter's shift can follow its number by a frame).
  struct Layout {
    std::int16_t win, credits, bet;
    Array1<std::uint8_t, 5> bands;
    std::array<std::array<std::uint8_t, 4>, 5> pictures;
    bool operator==(const Layout&) const = default;
  };
  Layout CurrentLayout() const {
    return {WinDigitShift, CreditsDigitShift, BetDigitShift, ReelBand, ReelPicture};
  }
  GameState lastComposed_{};
  Layout lastLayout_{};
  bool composed_ = false;
};

}  // namespace velquara
