#pragma once

#include <array>

#include "platform/Sound.h"
#include "rules/Cues.h"

namespace velquara {

// The game's eight sound buffers, and each cue played on its buffer.
class SoundCues final : public ICueSink {
 public:
  explicit SoundCues(ISound& sound) : sound_(sound) {}

  // Buffers [first, last) of the creation order; the last two follow the display.
  void CreateSoundBuffers(std::size_t first, std::size_t last) override;
  void Cue(CueId cue) override;

 private:
  ISound& sound_;
  std::array<SoundBufferId, kSoundCount> buffers_{};
};

}  // namespace velquara
