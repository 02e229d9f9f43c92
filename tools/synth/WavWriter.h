#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace velquara::synth {

struct WavLayout {
  int channels;
  int bits;  // 8 or 16
  int rate;
};

// Interleaves and quantises the channels (values in [-1, 1]) into a complete PCM file.
std::vector<unsigned char> EncodeWav(const std::vector<Signal>& channels, const WavLayout& layout);

// Writes the bytes; false when the file cannot be written.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace velquara::synth
