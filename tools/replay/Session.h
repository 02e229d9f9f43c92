#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/Form1.h"
#include "platform/Surface.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sound/SoundCues.h"

namespace velquara {

class SoftDrawing;

// A game on the headless platform, driven one frame at a time.
class Session {
 public:
  static constexpr std::int64_t kDefaultFrameMicros = 16667;  // 1000/60 ms
  // The fake clock goes no further than a thousand years: far past any session, and far
  // enough from the end of 64 bits that the game's sums of times never overflow.
  static constexpr std::int64_t kMicrosPerYear = 31'557'600'000'000;  // 365.25 days
  static constexpr std::int64_t kClockLimitMicros = 1000 * kMicrosPerYear;

  // With `draw`, every frame is composed from the embedded pictures into a back buffer.
  // With `store`, the game comes back from it and keeps itself in it; with `expectKeeping`
  // too, it counts on keeping as the real game does (see Form1::ExpectKeeping).
  explicit Session(std::uint64_t seed, std::int64_t frameMicros = kDefaultFrameMicros,
                   bool draw = false, IStore* store = nullptr, bool expectKeeping = false);
  // Draws into a screen of the caller's, which outlives the session.
  Session(std::uint64_t seed, std::int64_t frameMicros, IDrawing& screen, IStore* store = nullptr,
          bool expectKeeping = false);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Form1& Game() { return game_; }
  const Form1& Game() const { return game_; }
  HeadlessPlatform& Host() { return host_; }
  // Where the game's cues go: a test that sounds a cue itself sends it here, as a rule would.
  ICueSink& Cues() { return cues_; }
  std::uint64_t Frame() const { return frame_; }
  // The screen the session draws the embedded pictures on, and the last frame composed
  // there; nullptr when it draws nothing or draws into a screen of the caller's.
  SoftDrawing* Drawing();
  const Surface* BackBuffer() const;

  // Composes one frame at the current fake time, then moves the clock on by one frame.
  // GameEnded passes through when the game ends.
  void Compose();
  // Composes frames until the game is idle at the end of one; false when `max` was not enough.
  bool Settle(std::uint64_t max);
  // How many more frames the fake clock can take before it would pass kClockLimitMicros.
  std::uint64_t FramesBeforeClockLimit() const;

  void Click(ControlId id) { host_.window.QueueClick(id); }
  void ForceStops(const std::array<int, 5>& stops);
  void ForceCard(int card) { host_.random.Force(1, 4, card); }

  // Called with the routine's name for every cue, while the frame that made it is current.
  void OnCue(std::function<void(std::string_view)> listener);

 private:
  struct Screen;
  HeadlessPlatform host_;
  std::unique_ptr<Screen> screen_;
  SoundCues cues_{host_.sound};
  Form1 game_;
  std::int64_t frameMicros_;
  std::uint64_t frame_ = 0;
};

}  // namespace velquara
