/*
 * Form1's sound cues. CreateSoundBuffers fills SoundBuffers from the resource list, and each named
 * play or stop method passes a fixed cue id to Cue. Cue looks up that cue's buffer and operation
 * in kCues and drives the platform sound, so a cue's buffer must be created before the cue is
 * played.
 */
#include "sound/Cues.h"

#include "game/Form1.h"

namespace velquara {

// Fills the half-open range [first, last), so buffers can be created in separate calls.
void Form1::CreateSoundBuffers(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) {
    SoundBuffers[i] = platform_.sound.CreateBuffer(kSoundResources[i]);
  }
}

void Form1::Cue(CueId cue) {
  const CueAction& action = kCues[static_cast<std::size_t>(cue)];
  const SoundBufferId buffer = SoundBuffers[static_cast<std::size_t>(action.sound)];
  switch (action.op) {
    case SoundOp::PlayOnce: platform_.sound.Play(buffer, false); break;
    case SoundOp::PlayLooping: platform_.sound.Play(buffer, true); break;
    // Stopping also rewinds the buffer to 0, so the next play of it starts from the beginning
    // rather than from where it stopped.
    case SoundOp::Stop:
      platform_.sound.Stop(buffer);
      platform_.sound.SetCurrentPosition(buffer, 0);
      break;
  }
}

void Form1::PlaySound() {
  Cue(CueId::PlaySound);
}
void Form1::PlaySoundFeature() {
  Cue(CueId::PlaySoundFeature);
}
void Form1::StopSoundFeature() {
  Cue(CueId::StopSoundFeature);
}
void Form1::PlayWinTick() {
  Cue(CueId::PlayWinTick);
}
void Form1::StopWinTick() {
  Cue(CueId::StopWinTick);
}
void Form1::PlayAddCash() {
  Cue(CueId::PlayAddCash);
}
void Form1::PlayFeatureMusic() {
  Cue(CueId::PlayFeatureMusic);
}
void Form1::StopFeatureMusic() {
  Cue(CueId::StopFeatureMusic);
}
void Form1::PlaySoundButton() {
  Cue(CueId::PlaySoundButton);
}
void Form1::DoubleWinSound() {
  Cue(CueId::DoubleWinSound);
}
void Form1::DoubleLoseSound() {
  Cue(CueId::DoubleLoseSound);
}

}  // namespace velquara
