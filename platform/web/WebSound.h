#pragma once

#include <string_view>

#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/web/Browser.h"

namespace velquara {

// The sound buffers on Web Audio, one voice each, with the desktop's meaning: a buffer that
// is playing keeps playing when played again, a stop forgets its place, and a rewind of a
// playing buffer starts it again. The page keeps each voice's state from the first cue, and
// once the player's first tap lets sound start, whatever is still playing by then is heard
// from where it would be.
class WebSound final : public ISound {
 public:
  explicit WebSound(const IResources& resources) : resources_(resources) {}

  void CreateDevice() override {}
  // Throws PlatformError naming a sound resource that is missing or damaged.
  SoundBufferId CreateBuffer(std::string_view resource) override;
  void Play(SoundBufferId buffer, bool looping) override;
  void Stop(SoundBufferId buffer) override;
  // Only rewinding is supported, as on the desktop.
  void SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) override;
  void SetVolume(int percent) override { velquara_sound_volume(percent); }

 private:
  void Check(SoundBufferId buffer) const;

  const IResources& resources_;
  int buffers_ = 0;
};

}  // namespace velquara
