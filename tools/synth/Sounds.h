#pragma once

#include <cstddef>
#include <vector>

#include "rules/Cues.h"
#include "tools/synth/Dsp.h"

namespace velquara::synth {

// The frames of a sound, one signal per channel, before levelling.
using Render = std::vector<Signal> (*)(int rate, std::size_t frames);

struct SoundRecipe {
  SoundId sound;
  int channels;
  int bits;
  int rate;
  std::size_t dataBytes;
  double peak;  // level after levelling, as a fraction of full scale
  Render render;
};

// Short effects.
std::vector<Signal> ReelStop(int rate, std::size_t frames);
std::vector<Signal> Click(int rate, std::size_t frames);
std::vector<Signal> Coins(int rate, std::size_t frames);
std::vector<Signal> RightGuess(int rate, std::size_t frames);
std::vector<Signal> WrongGuess(int rate, std::size_t frames);

// Music and loops, all in D.
std::vector<Signal> Fanfare(int rate, std::size_t frames);
std::vector<Signal> WinTick(int rate, std::size_t frames);
std::vector<Signal> FeatureMusic(int rate, std::size_t frames);

}  // namespace velquara::synth
