// velquara-synth: makes the game's sounds.
//   velquara-synth OUTDIR   writes NAME.wav for every sound into OUTDIR
#include <algorithm>
#include <iostream>
#include <string>

#include "tools/synth/Sounds.h"
#include "tools/synth/WavWriter.h"

namespace velquara::synth {

namespace {

constexpr SoundRecipe kSounds[] = {
    {"REELSPIN", 2, 16, 44100, 49492, 0.89, ReelStop},
    {"FEATURE", 1, 8, 11025, 33242, 0.70, Fanfare},
    {"CLICK18C", 1, 8, 22050, 1172, 0.60, Click},
    {"VP006", 1, 8, 22050, 32768, 0.45, WinTick},
    {"SLT002", 1, 8, 22050, 5783, 0.70, Coins},
    {"SWEETDREAMS", 1, 8, 22050, 88200, 0.45, FeatureMusic},
    {"BUTTON", 1, 8, 8000, 2344, 0.60, RightGuess},
    {"SERVO1A", 1, 8, 22050, 5150, 0.45, WrongGuess},
};

// Scales every channel together so the loudest sample sits at the sound's own level.
void Level(std::vector<Signal>& channels, double peak) {
  double loudest = 0;
  for (const Signal& ch : channels) loudest = std::max(loudest, Peak(ch));
  if (loudest == 0) return;
  for (Signal& ch : channels) {
    for (double& v : ch) v *= peak / loudest;
  }
}

}  // namespace

}  // namespace velquara::synth

int main(int argc, char** argv) {
  using namespace velquara::synth;
  if (argc != 2) {
    std::cerr << "usage: velquara-synth OUTDIR\n";
    return 2;
  }
  for (const SoundRecipe& s : kSounds) {
    const std::size_t frames = s.dataBytes / static_cast<std::size_t>(s.channels * s.bits / 8);
    std::vector<Signal> channels = s.render(s.rate, frames);
    Level(channels, s.peak);
    const std::string path = std::string(argv[1]) + "/" + s.name + ".wav";
    if (!WriteFile(path, EncodeWav(channels, {s.channels, s.bits, s.rate}))) {
      std::cerr << "velquara-synth: cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
