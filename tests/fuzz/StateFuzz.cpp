// libFuzzer target: any bytes read as the kept game. A state that decodes must encode and
// decode again to the same state, and the rules must be able to go on from it: a frame's
// steps, a collect and a play, the gamble closed, all without overflow or a read outside a
// table (the sanitizers stop the run where it is not).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Repair.h"
#include "rules/Rules.h"
#include "rules/StateCodec.h"

namespace {

class FixedDraws final : public velquara::IDraws {
 public:
  int Stop(int reel) override { return 20 - reel; }
  int Card() override { return 2; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquara;
  using fuzz::Check;
  GameState state;
  if (DecodeState(fuzz::WithChecksum(data, size), state) != DecodeError::None) {
    Check(state == GameState{});
    return 0;
  }
  GameState back;
  Check(DecodeState(EncodeState(state), back) == DecodeError::None && back == state);

  FixedDraws draws;
  SilentCues cues;
  GameState s = state;
  for (int i = 0; i < 40; ++i) {
    rules::CountUp(s, cues);
    if (s.RunningLoop == FrameLoop::Spin) rules::SpinStep(s, cues);
    if (s.RunningLoop == FrameLoop::Feature) rules::FreeGameStep(s, draws, cues);
    if (s.GambleShown) rules::GambleStep(s);
  }
  GameState gamble = state;
  if (gamble.GambleShown) {
    rules::Guess(gamble, kGuessKeys[0], draws, cues);
    rules::CloseGamble(gamble);
  }
  GameState play = state;
  rules::PressPlay(play, kPlayKeys[5], draws, cues, 1);
  return 0;
}
