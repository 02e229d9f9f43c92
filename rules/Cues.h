#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velquara {

// The eight sound buffers, in the order they are created.
enum class SoundId : std::uint8_t {
  ReelSpin,
  Feature,
  Click,
  WinTick,
  AddCash,
  FeatureMusic,
  DoubleWin,
  DoubleLose,
};

inline constexpr std::size_t kSoundCount = 8;

inline constexpr std::array<std::string_view, kSoundCount> kSoundResources{
    "REELSPIN", "FEATURE", "CLICK18C", "VP006", "SLT002", "SWEETDREAMS", "BUTTON", "SERVO1A",
};

// How many buffers exist before the display is taken; the rest follow it.
inline constexpr std::size_t kSoundsBeforeDisplay = 6;

enum class SoundOp : std::uint8_t { PlayOnce, PlayLooping, Stop };

// The eleven cue routines, in the order of kCues.
enum class CueId : std::uint8_t {
  PlaySound,
  PlaySoundFeature,
  StopSoundFeature,
  PlayWinTick,
  StopWinTick,
  PlayAddCash,
  PlayFeatureMusic,
  StopFeatureMusic,
  PlaySoundButton,
  DoubleWinSound,
  DoubleLoseSound,
};

// What each cue routine does to its buffer.
struct CueAction {
  std::string_view name;
  SoundId sound;
  SoundOp op;
};

inline constexpr std::array<CueAction, 11> kCues{{
    {"PlaySound", SoundId::ReelSpin, SoundOp::PlayOnce},
    {"PlaySoundFeature", SoundId::Feature, SoundOp::PlayOnce},
    {"StopSoundFeature", SoundId::Feature, SoundOp::Stop},
    {"PlayWinTick", SoundId::WinTick, SoundOp::PlayLooping},
    {"StopWinTick", SoundId::WinTick, SoundOp::Stop},
    {"PlayAddCash", SoundId::AddCash, SoundOp::PlayOnce},
    {"PlayFeatureMusic", SoundId::FeatureMusic, SoundOp::PlayLooping},
    {"StopFeatureMusic", SoundId::FeatureMusic, SoundOp::Stop},
    {"PlaySoundButton", SoundId::Click, SoundOp::PlayOnce},
    {"DoubleWinSound", SoundId::DoubleWin, SoundOp::PlayOnce},
    {"DoubleLoseSound", SoundId::DoubleLose, SoundOp::PlayOnce},
}};

static_assert(kCues[static_cast<std::size_t>(CueId::DoubleLoseSound)].name == "DoubleLoseSound");
static_assert(kCues[static_cast<std::size_t>(CueId::StopWinTick)].name == "StopWinTick");

// The cue routine that performs `op` on `sound`; each pair belongs to exactly one.
constexpr std::optional<std::string_view> CueName(SoundId sound, SoundOp op) {
  for (const auto& cue : kCues) {
    if (cue.sound == sound && cue.op == op) return cue.name;
  }
  return std::nullopt;
}

// Where the rules send their cues; the game plays them, a tool may just count them.
class ICueSink {
 public:
  virtual ~ICueSink() = default;
  virtual void Cue(CueId cue) = 0;
  // Readies the buffers [first, last) of the creation order, as the game starts: the first
  // kSoundsBeforeDisplay before the display is taken, the rest after it. A sink that plays
  // nothing has nothing to ready.
  virtual void CreateSoundBuffers(std::size_t /*first*/, std::size_t /*last*/) {}
};

// A sink that does nothing, for tools that value games without sound.
class SilentCues final : public ICueSink {
 public:
  void Cue(CueId) override {}
};

}  // namespace velquara
