// velquara-synth: makes the game's sounds.
//   velquara-synth OUTDIR   writes NAME.wav for every sound into OUTDIR
#include <algorithm>
#include <array>
#include <iostream>
#include <string>

#include "platform/Printable.h"
#include "rules/Cues.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/WavWriter.h"

namespace velquara::synth {

namespace {

// One recipe for each of the game's sounds, in the game's order; the file takes the name
// the game loads it by.
constexpr std::array<SoundRecipe, kSoundCount> kRecipes{{
    {SoundId::ReelSpin, 2, 16, 44100, 49492, 0.89, ReelStop},
    {SoundId::Feature, 1, 8, 11025, 33242, 0.70, Fanfare},
    {SoundId::Click, 1, 8, 22050, 1172, 0.60, Click},
    {SoundId::WinTick, 1, 8, 22050, 32768, 0.45, WinTick},
    {SoundId::AddCash, 1, 8, 22050, 5783, 0.70, Coins},
    {SoundId::FeatureMusic, 1, 8, 22050, 88200, 0.45, FeatureMusic},
    {SoundId::DoubleWin, 1, 8, 8000, 2344, 0.60, RightGuess},
    {SoundId::DoubleLose, 1, 8, 22050, 5150, 0.45, WrongGuess},
}};

constexpr bool InGameOrder() {
  for (std::size_t i = 0; i < kRecipes.size(); ++i) {
    if (static_cast<std::size_t>(kRecipes[i].sound) != i) return false;
  }
  return true;
}
static_assert(InGameOrder(), "one recipe per sound, in the game's order");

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
  for (const SoundRecipe& s : kRecipes) {
    const std::size_t frames = s.dataBytes / static_cast<std::size_t>(s.channels * s.bits / 8);
    std::vector<Signal> channels = s.render(s.rate, frames);
    Level(channels, s.peak);
    const std::string path =
        std::string(argv[1]) + "/" +
        std::string(velquara::kSoundResources[static_cast<std::size_t>(s.sound)]) + ".wav";
    if (!WriteFile(path, EncodeWav(channels, {s.channels, s.bits, s.rate}))) {
      std::cerr << "velquara-synth: cannot write " << velquara::Printable(path) << '\n';
      return 1;
    }
  }
  return 0;
}
