/*
 * Checks each sound resource as PCM WAV and hands only its sample bytes to the page under a new
 * id. Later calls check that id and pass it on.
 */
#include "platform/web/WebSound.h"

#include <string>

#include "platform/Error.h"
#include "platform/support/Wav.h"
#include "platform/web/Browser.h"

namespace velquara {

SoundBufferId WebSound::CreateBuffer(std::string_view name) {
  const ResourceView* r = resources_.Find(name);
  if (r == nullptr || r->kind != ResourceKind::Sound) {
    throw PlatformError("no sound resource \"" + std::string(name) + "\"");
  }
  WavFormat f;
  if (!ReadWavHeader(r->bytes, f)) {
    throw PlatformError("sound resource \"" + std::string(name) + "\" is damaged");
  }
  // Ids count up from 0 in creation order, which is what Check's range test relies on.
  const SoundBufferId id = buffers_++;
  // Points into the resource's own bytes, just past the header, which the page reads later rather
  // than copying now.
  velquara_sound_buffer(id, r->bytes.data() + f.dataOffset, static_cast<int>(f.dataLength),
                        f.channels, f.bitsPerSample, static_cast<int>(f.sampleRate));
  return id;
}

void WebSound::Check(SoundBufferId buffer) const {
  if (buffer < 0 || buffer >= buffers_) {
    throw PlatformError("no sound buffer " + std::to_string(buffer));
  }
}

void WebSound::Play(SoundBufferId buffer, bool looping) {
  Check(buffer);
  velquara_sound_play(buffer, looping ? 1 : 0);
}

void WebSound::Stop(SoundBufferId buffer) {
  Check(buffer);
  velquara_sound_stop(buffer);
}

void WebSound::SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) {
  Check(buffer);
  // A nonzero position passes the check and changes nothing.
  if (position == 0) velquara_sound_rewind(buffer);
}

}  // namespace velquara
