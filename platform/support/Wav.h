#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velquara {

// The layout of a PCM WAV file: what the sound data is and where it lies.
struct WavFormat {
  int channels = 0;
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  std::uint32_t sampleRate = 0;
  std::size_t dataOffset = 0;
  std::size_t dataLength = 0;  // bytes, a whole number of sample frames
};

// Parses and checks the chunks; false when the bytes are not a whole 8 or 16 bit PCM file.
bool ReadWavHeader(std::span<const std::uint8_t> bytes, WavFormat& format);

// "1 ch 8 bit 22050 Hz".
std::string DescribeWav(const WavFormat& format);

}  // namespace velquara
