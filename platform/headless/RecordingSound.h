/*
 * A sound device that makes no sound: buffers are only named, requests go to an optional observer,
 * and the volume is kept for reading back.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sound.h"

namespace velquara {

// Sound buffers that play nothing; every request is handed to an observer.
class RecordingSound final : public ISound {
 public:
  // PlayOnce and PlayLooping come from Play's looping flag; Rewind comes from every
  // SetCurrentPosition call.
  enum class Op : std::uint8_t { PlayOnce, PlayLooping, Stop, Rewind };
  using Observer = std::function<void(SoundBufferId, Op)>;

  void CreateDevice() override {}
  SoundBufferId CreateBuffer(std::string_view resource) override;
  void Play(SoundBufferId buffer, bool looping) override;
  void Stop(SoundBufferId buffer) override;
  void SetCurrentPosition(SoundBufferId buffer, std::uint32_t position) override;
  void SetVolume(int percent) override { volume_ = percent; }
  int Volume() const { return volume_; }

  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  const std::vector<std::string>& Buffers() const { return buffers_; }

 private:
  void Notify(SoundBufferId buffer, Op op);

  // A SoundBufferId is its name's index here; the same name created twice gets two ids.
  std::vector<std::string> buffers_;
  Observer observer_;
  int volume_ = 100;
};

}  // namespace velquara
