#pragma once

#include <cstdint>
#include <string_view>

namespace velquara {

using SoundBufferId = int;

class ISound {
 public:
  virtual ~ISound() = default;
  // Opens the default sound device. Throws PlatformError on failure.
  virtual void CreateDevice() = 0;
  // A buffer holding the named sound resource. Throws PlatformError on failure.
  virtual SoundBufferId CreateBuffer(std::string_view resource) = 0;
  // A buffer that is already playing keeps playing from where it is.
  virtual void Play(SoundBufferId buffer, bool looping) = 0;
  virtual void Stop(SoundBufferId buffer) = 0;
  virtual void SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) = 0;
  // The master volume of every voice, 0 to 100 per cent; 0 is silence.
  virtual void SetVolume(int percent) = 0;
};

}  // namespace velquara
