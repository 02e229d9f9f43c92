/*
 * Records sound requests without playing them: CreateBuffer keeps each name and returns its index,
 * and each play, stop or position change reaches the observer as an Op, or is dropped when none is
 * set.
 */
#include "platform/headless/RecordingSound.h"

namespace velquara {

SoundBufferId RecordingSound::CreateBuffer(std::string_view resource) {
  buffers_.emplace_back(resource);
  return static_cast<SoundBufferId>(buffers_.size() - 1);
}

void RecordingSound::Notify(SoundBufferId buffer, Op op) {
  if (observer_) observer_(buffer, op);
}

void RecordingSound::Play(SoundBufferId buffer, bool looping) {
  Notify(buffer, looping ? Op::PlayLooping : Op::PlayOnce);
}

void RecordingSound::Stop(SoundBufferId buffer) {
  Notify(buffer, Op::Stop);
}

// Any position, not only 0, is reported as Rewind.
void RecordingSound::SetCurrentPosition(SoundBufferId buffer, std::uint32_t /*position*/) {
  Notify(buffer, Op::Rewind);
}

}  // namespace velquara
