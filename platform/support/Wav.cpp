/*
 * Walks a RIFF/WAVE byte span chunk by chunk. The fmt chunk fills in channels, rate and sample
 * width once its derived fields agree, and the first data chunk after it gives where the samples
 * lie and how long they are. A chunk that runs past the file, a data chunk before fmt, or no data
 * chunk at all yields false.
 */
#include "platform/support/Wav.h"

#include "platform/LittleEndian.h"

namespace velquara {

namespace {

constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeader = 8;  // id, size
constexpr std::size_t kPcmFormat = 16;
constexpr std::uint16_t kTagPcm = 1;

// Reads four bytes at `at` without a bounds check, so every caller first checks that they lie
// inside the span; the terminator of `id` is never compared.
bool IsId(std::span<const std::uint8_t> b, std::size_t at, const char (&id)[5]) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (b[at + i] != static_cast<std::uint8_t>(id[i])) return false;
  }
  return true;
}

bool ReadFormatChunk(std::span<const std::uint8_t> chunk, WavFormat& f) {
  if (chunk.size() < kPcmFormat || ReadU16(chunk, 0) != kTagPcm) return false;
  f.channels = ReadU16(chunk, 2);
  f.sampleRate = ReadU32(chunk, 4);
  const std::uint32_t byteRate = ReadU32(chunk, 8);
  const int blockAlign = ReadU16(chunk, 12);
  f.bitsPerSample = ReadU16(chunk, 14);
  if (f.channels < 1 || f.channels > 2 || f.sampleRate == 0) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  // Players trust these two derived fields, so a file that contradicts itself is damaged.
  return blockAlign == f.channels * f.bitsPerSample / 8 &&
         byteRate == f.sampleRate * static_cast<std::uint32_t>(blockAlign);
}

}  // namespace

bool ReadWavHeader(std::span<const std::uint8_t> b, WavFormat& f) {
  if (b.size() < kRiffHeader || !IsId(b, 0, "RIFF") || !IsId(b, 8, "WAVE")) return false;
  // Writers disagree on whether the last pad byte is counted, so allow either.
  const std::size_t riffEnd = std::size_t{ReadU32(b, 4)} + kChunkHeader;
  // For example, a declared size of 100 gives riffEnd 108: a 107-byte file passes with end 107,
  // while a 106-byte file fails.
  if (riffEnd > b.size() + 1) return false;
  const std::size_t end = riffEnd < b.size() ? riffEnd : b.size();
  bool haveFormat = false;
  std::size_t at = kRiffHeader;
  while (at + kChunkHeader <= end) {
    const std::size_t size = ReadU32(b, at + 4);
    const std::size_t body = at + kChunkHeader;
    // Written as a subtraction, which cannot wrap because body is at most end here, so a huge
    // declared size cannot slip past the check.
    if (size > end - body) return false;
    if (IsId(b, at, "fmt ")) {
      if (!ReadFormatChunk(b.subspan(body, size), f)) return false;
      haveFormat = true;
    } else if (IsId(b, at, "data")) {
      // With no fmt chunk first, block may be 0, but the haveFormat test short-circuits before the
      // modulo; for stereo 16-bit, block is 4, so size must be a multiple of 4.
      const auto block = static_cast<std::size_t>(f.channels * f.bitsPerSample / 8);
      if (!haveFormat || size == 0 || size % block != 0) return false;
      f.dataOffset = body;
      f.dataLength = size;
      return true;
    }
    // An odd-sized chunk is skipped together with its pad byte: size 5 at body 20 puts the next
    // chunk at 26.
    at = body + size + (size & 1);  // chunks start on even offsets
  }
  return false;
}

std::string DescribeWav(const WavFormat& f) {
  return std::to_string(f.channels) + " ch " + std::to_string(f.bitsPerSample) + " bit " +
         std::to_string(f.sampleRate) + " Hz";
}

}  // namespace velquara
