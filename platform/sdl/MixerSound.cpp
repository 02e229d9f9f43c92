#include "platform/sdl/MixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

#include <iostream>
#include <string>

#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/support/Wav.h"

namespace velquara {

namespace {

// Every sound is converted to this once, at load, so playing one is only mixing.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceFrames = 1024;  // about 23 ms: short enough for a click to feel instant

}  // namespace

MixerSound::MixerSound(const IResources& resources) : resources_(resources) {}

MixerSound::~MixerSound() {
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  for (Buffer& b : buffers_) Mix_FreeChunk(b.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports each device it fails to open on standard error by itself; the game says once
// that it plays without sound, and that is enough.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(Quiet);
  }
  dlclose(alsa);
}

}  // namespace

void MixerSound::CreateDevice() {
  if (state_ != State::Closed) return;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "velquara: no sound device (" << Printable(SDL_GetError())
              << "); playing without sound\n";
    state_ = State::Silent;
    return;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceFrames) != 0) {
    std::cerr << "velquara: no sound device (" << Printable(Mix_GetError())
              << "); playing without sound\n";
    // The audio subsystem stays up: shutting it down waits for its device-watching thread,
    // which would hold up the start by a tenth of a second. The process end releases it.
    state_ = State::Silent;
    return;
  }
  Mix_AllocateChannels(0);  // the buffers bring their own
  state_ = State::Open;
}

SoundBufferId MixerSound::CreateBuffer(std::string_view name) {
  if (state_ == State::Closed) {
    throw PlatformError("sound " + Quoted(name) + " asked for before the sound device");
  }
  const auto id = static_cast<SoundBufferId>(buffers_.size());
  if (state_ == State::Silent) {
    buffers_.emplace_back();
    return id;
  }
  const ResourceView* r = resources_.Find(name);
  if (r == nullptr || r->kind != ResourceKind::Sound) {
    throw PlatformError("no sound resource " + Quoted(name));
  }
  WavFormat format;
  if (!ReadWavHeader(r->bytes, format)) {
    throw PlatformError("sound resource " + Quoted(name) + " is damaged");
  }
  SDL_RWops* rw = SDL_RWFromConstMem(r->bytes.data(), static_cast<int>(r->bytes.size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) {
    throw PlatformError("sound resource " + Quoted(name) + " does not load: " + Mix_GetError());
  }
  Mix_AllocateChannels(id + 1);
  Mix_ReserveChannels(id + 1);  // so that nothing else ever plays on a buffer's channel
  buffers_.push_back({chunk, false});
  return id;
}

MixerSound::Buffer& MixerSound::At(SoundBufferId buffer) {
  if (buffer < 0 || static_cast<std::size_t>(buffer) >= buffers_.size()) {
    throw PlatformError("no sound buffer " + std::to_string(buffer));
  }
  return buffers_[static_cast<std::size_t>(buffer)];
}

void MixerSound::SetVolume(int percent) {
  volume_ = MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100;
  if (state_ == State::Open) Mix_Volume(-1, volume_);
}

void MixerSound::Start(SoundBufferId buffer, bool looping) {
  Buffer& b = At(buffer);
  Mix_Volume(buffer, volume_);  // a channel made after the last change starts at full volume
  if (Mix_PlayChannel(buffer, b.chunk, looping ? -1 : 0) < 0) {
    throw PlatformError(std::string("sound will not play: ") + Mix_GetError());
  }
  b.looping = looping;
}

void MixerSound::Play(SoundBufferId buffer, bool looping) {
  At(buffer);
  if (state_ != State::Open || Mix_Playing(buffer) != 0) return;
  Start(buffer, looping);
}

void MixerSound::Stop(SoundBufferId buffer) {
  At(buffer);
  // A halted channel forgets its place, so the next play starts from the beginning.
  if (state_ == State::Open) Mix_HaltChannel(buffer);
}

void MixerSound::SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) {
  const Buffer& b = At(buffer);
  if (state_ != State::Open || position != 0 || Mix_Playing(buffer) == 0) return;
  // Rewinding a sound that is still playing carries on from its start.
  Start(buffer, b.looping);
}

}  // namespace velquara
