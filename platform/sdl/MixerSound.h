#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/Sound.h"

struct Mix_Chunk;

namespace velquara {

// The sound buffers on SDL2_mixer. Every buffer plays on a mixer channel reserved for it
// alone, and its id is that channel's number. SDL_mixer drives one device per process, so
// only one of these may have its device open at a time.
class MixerSound final : public ISound {
 public:
  explicit MixerSound(const IResources& resources);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  // Without a device the game plays silently: said once on standard error, after which
  // every request is accepted and nothing sounds.
  void CreateDevice() override;
  // Throws PlatformError naming a sound resource that is missing or damaged.
  SoundBufferId CreateBuffer(std::string_view resource) override;
  void Play(SoundBufferId buffer, bool looping) override;
  void Stop(SoundBufferId buffer) override;
  // Only rewinding is supported: the mixer cannot start a sound part way through.
  void SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) override;
  void SetVolume(int percent) override;

  bool Silent() const { return state_ == State::Silent; }

 private:
  enum class State : std::uint8_t { Closed, Open, Silent };
  struct Buffer {
    Mix_Chunk* chunk = nullptr;
    bool looping = false;
  };

  Buffer& At(SoundBufferId buffer);
  void Start(SoundBufferId buffer, bool looping);

  const IResources& resources_;
  State state_ = State::Closed;
  int volume_ = 128;  // SDL_mixer's MIX_MAX_VOLUME
  std::vector<Buffer> buffers_;
};

}  // namespace velquara
