#pragma once

#include <array>
#include <cstdint>

#include "evaluation/Array1.h"
#include "rules/GameState.h"

namespace velquara {

// How the picture moves with time.
inline constexpr std::int64_t kAnimationStepMs = 1000;  // one step per 1000/15 ms, in fifteenths
inline constexpr int kSheetFrames = 15;
inline constexpr std::int64_t kBlinkHalfMs = 350;
inline constexpr std::int64_t kBlinkCycleMs = 700;
inline constexpr std::int64_t kLineTurnMs = 1500;
inline constexpr std::int64_t kRefusalMs = 2500;
inline constexpr std::int64_t kTotalMs = 6000;

// Where the reels and meters stand, taken from the state before the frame's events: a picture
// shows them as the frame began, and a meter's shift can follow its number by a frame.
struct Placement {
  // The run of the strip each reel shows and its four pictures ([reel - 1][j - 1]). A reel
  // whose position is off the strip keeps the pictures of the frame before.
  Array1<std::uint8_t, 5> band{};
  std::array<std::array<std::uint8_t, 4>, 5> pictures{};
  // How far each meter moves left for its digits. A number too long for the meter keeps the
  // shift it had.
  std::int16_t winShift = 0;
  std::int16_t creditsShift = 0;
  std::int16_t betShift = 0;

  // Before the frame's events.
  void Take(const GameState& s);
  bool operator==(const Placement&) const = default;
};

// One of the symbol sheets: the frame the next picture shows, and the tick of its last
// advance, which sets when the next one is due.
struct SheetRun {
  std::int16_t frame = 0;
  std::int64_t tick = 0;
};

// The cells of `line` the win tiles cover, from the first reel: the line's longest run when
// it pays, 0 when it does not. Runs of two pay and flash for the four high symbols only.
int FlashingRun(const GameState& s, int line);

// Everything the picture depends on besides what it is given to compose: the screen's own
// memory of time. Nothing of it is the game's: it changes no rule and is not kept.
struct Motion {
  Placement placement;
  // The TUT and pyramid animations, each on its own clock; a sheet rests while nothing is
  // marked for it.
  SheetRun tut;
  SheetRun pyramid;
  // The start of the win tiles' 700 ms cycle, which every paying line shares: the tiles cover
  // the cells in its second half. `blinkCycleTick` restarts it; both move together.
  std::int64_t blinkTick = 0;
  std::int64_t blinkCycleTick = 0;
  // The win's lines take turns on the strip, counted from when these hits first showed.
  LineHitTable linesShown{};
  std::uint8_t pyramidsShown = 0;
  std::int64_t linesSince = 0;
  // A refusal is said for a while from when its count moved; -1 before the first.
  std::uint16_t refusalsSeen = 0;
  std::int64_t refusalSince = -1;
  // The free games' total stays up for a while from when it first showed.
  bool totalUp = false;
  std::int64_t totalSince = 0;

  // As a picture is composed, before it is drawn: the messages that just came up start their
  // time, so that they show from this picture on.
  void NoteMessages(const GameState& s, std::int64_t tick);
  // After the picture is drawn: the sheets advance and the tiles' cycle starts again, seen
  // from the next picture on.
  void StepAnimations(const GameState& s, std::int64_t tick);
  // Whether the win tiles cover their cells at `tick`, and whether this picture is the one
  // their cycle starts again at.
  bool TilesOn(std::int64_t tick) const { return tick >= blinkTick + kBlinkHalfMs; }
  bool BlinkRestarts(std::int64_t tick) const {
    return TilesOn(tick) && tick >= blinkCycleTick + kBlinkCycleMs;
  }
};

}  // namespace velquara
