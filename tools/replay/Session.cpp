/*
 * Wires a game to the headless platform and steps it one frame at a time: each frame runs the
 * game's pass, then advances the fake clock. The game draws into a Screen of embedded pictures
 * owned here, into a screen of the caller's, or into the host's own drawing, and keeps itself in
 * the given store or the host's. Sound operations the host records are turned back into cue names
 * for a listener.
 */
#include "tools/replay/Session.h"

#include "platform/headless/QuietPresenter.h"
#include "platform/soft/SoftDrawing.h"
#include "resources/Embedded.h"
#include "rules/ControlTable.h"
#include "tools/replay/Host.h"

namespace velquara {

// Members are built in declaration order, so the resources exist before the glyphs read them, and
// both before the drawing takes them.
struct Session::Screen {
  EmbeddedResources resources;
  std::unique_ptr<IGlyphSource> glyphs = MeterGlyphs(resources);
  QuietPresenter presenter;
  SoftDrawing drawing{resources, *glyphs, presenter};
};

// screen_ is built before game_ so its drawing can be handed in; a null store falls back to the
// host's own, and the game is told presses come from the script before it starts up.
Session::Session(std::uint64_t seed, std::int64_t frameMicros, bool draw, IStore* store,
                 bool expectKeeping)
    : host_(seed, kControls, kTimers),
      screen_(draw ? std::make_unique<Screen>() : nullptr),
      game_(host_.View(screen_ ? static_cast<IDrawing&>(screen_->drawing) : host_.drawing,
                       store != nullptr ? *store : host_.store),
            cues_),
      frameMicros_(frameMicros) {
  game_.PressesFromScript(true);
  if (expectKeeping) game_.ExpectKeeping();
  game_.StartUp();
}

Session::Session(std::uint64_t seed, std::int64_t frameMicros, IDrawing& screen, IStore* store,
                 bool expectKeeping)
    : host_(seed, kControls, kTimers),
      game_(host_.View(screen, store != nullptr ? *store : host_.store), cues_),
      frameMicros_(frameMicros) {
  game_.PressesFromScript(true);
  if (expectKeeping) game_.ExpectKeeping();
  game_.StartUp();
}

Session::~Session() = default;

const Surface* Session::BackBuffer() const {
  return screen_ ? &screen_->drawing.BackBuffer() : nullptr;
}

SoftDrawing* Session::Drawing() {
  return screen_ ? &screen_->drawing : nullptr;
}

void Session::Compose() {
  // The counter moves before the pass, so cues sounded in it report this frame; the clock moves
  // after, so the pass runs at the current time.
  ++frame_;
  game_.FramePass();
  host_.clock.Advance(frameMicros_);
}

// A click still waiting for its frame counts as the player acting: the game is not idle.
bool Session::Settle(std::uint64_t max) {
  // No frame is composed when the game is already idle with no click queued; with max 0 and work
  // pending it fails at once.
  for (std::uint64_t composed = 0; !game_.Idle() || host_.window.PendingClicks() != 0; ++composed) {
    if (composed == max) return false;
    Compose();
  }
  return true;
}

std::uint64_t Session::FramesBeforeClockLimit() const {
  const std::int64_t left = kClockLimitMicros - host_.clock.Micros();
  if (left <= 0) return 0;
  // Whole frames only: 20000 micros left at 16667 a frame gives 1. A frame length of zero or less
  // gives no limit.
  return frameMicros_ > 0 ? static_cast<std::uint64_t>(left / frameMicros_) : UINT64_MAX;
}

void Session::ForceStops(const std::array<int, 5>& stops) {
  // Each of the five stops is forced as a coming draw in the range 1 to kStripLength, in the
  // array's order.
  for (int s : stops) host_.random.Force(1, kStripLength, s);
}

void Session::OnCue(std::function<void(std::string_view)> listener) {
  // Buffers are created in SoundId order, so a buffer's id is its SoundId.
  host_.sound.SetObserver(
      [listener = std::move(listener)](SoundBufferId buffer, RecordingSound::Op op) {
        SoundOp soundOp = SoundOp::Stop;
        switch (op) {
          case RecordingSound::Op::PlayOnce: soundOp = SoundOp::PlayOnce; break;
          case RecordingSound::Op::PlayLooping: soundOp = SoundOp::PlayLooping; break;
          case RecordingSound::Op::Stop: soundOp = SoundOp::Stop; break;
          case RecordingSound::Op::Rewind: return;  // the second half of a stop routine
        }
        // A sound and operation with no cue name are dropped.
        if (auto name = CueName(static_cast<SoundId>(buffer), soundOp)) listener(*name);
      });
}

}  // namespace velquara
