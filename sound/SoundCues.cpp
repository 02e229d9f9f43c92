/*
 * The same cue playing as an ICueSink, using its own buffer array and sound interface instead of
 * Form1's: buffers are created by index range, and each cue is looked up in kCues and then played,
 * looped, or stopped and rewound.
 */
#include "sound/SoundCues.h"

namespace velquara {

void SoundCues::CreateSoundBuffers(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) buffers_[i] = sound_.CreateBuffer(kSoundResources[i]);
}

void SoundCues::Cue(CueId cue) {
  const CueAction& action = kCues[static_cast<std::size_t>(cue)];
  const SoundBufferId buffer = buffers_[static_cast<std::size_t>(action.sound)];
  switch (action.op) {
    case SoundOp::PlayOnce: sound_.Play(buffer, false); break;
    case SoundOp::PlayLooping: sound_.Play(buffer, true); break;
    case SoundOp::Stop:
      sound_.Stop(buffer);
      sound_.SetCurrentPosition(buffer, 0);
      break;
  }
}

}  // namespace velquara
