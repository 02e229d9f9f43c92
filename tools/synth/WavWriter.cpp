/*
 * Builds a complete PCM WAVE file in memory and writes it to disk. EncodeWav emits the RIFF
 * header, a 16-byte fmt chunk and a data chunk, then interleaves one sample per channel per frame.
 * Each value is clamped to [-1, 1]; 8-bit samples are stored unsigned around 128 and 16-bit
 * samples signed.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/LittleEndian.h"

namespace velquara::synth {

namespace {

void Put(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  Append(out, v, bytes);
}
void PutId(std::vector<unsigned char>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<Signal>& channels, const WavLayout& l) {
  // The frame count comes from the first channel. channels must not be empty, and every channel
  // needs at least this many samples.
  const std::size_t frames = channels.front().size();
  // Bytes per frame; for example, 2 channels × 16 bits gives 4.
  const auto block = static_cast<std::uint32_t>(l.channels * l.bits / 8);
  const auto dataBytes = static_cast<std::uint32_t>(frames * block);
  // For example, 5783 data bytes get one pad byte, while 1172 get none.
  const std::uint32_t pad = dataBytes & 1;  // chunks end on even offsets
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes + pad);
  PutId(out, "RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16 = 24), the
  // data header (8), the data and the pad.
  Put(out, 4 + 24 + 8 + dataBytes + pad, 4);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<std::uint32_t>(l.channels), 2);
  Put(out, static_cast<std::uint32_t>(l.rate), 4);
  Put(out, static_cast<std::uint32_t>(l.rate) * block, 4);
  Put(out, block, 2);
  Put(out, static_cast<std::uint32_t>(l.bits), 2);
  PutId(out, "data");
  Put(out, dataBytes, 4);
  for (std::size_t i = 0; i < frames; ++i) {
    for (const Signal& ch : channels) {
      const double v = std::clamp(ch[i], -1.0, 1.0);
      if (l.bits == 8) {
        // For example, v = 1 gives 255, 0 gives 128 and -1 gives 1.
        out.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
      } else {
        // Negative values pass through int16 so their two's-complement bits are written. For
        // example, -1 becomes -32767, written as 0x8001.
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
      }
    }
  }
  if (pad != 0) out.push_back(0);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  // The stream is closed before the test so that a failure while flushing on close also shows in
  // its state.
  return static_cast<bool>(file);
}

}  // namespace velquara::synth
