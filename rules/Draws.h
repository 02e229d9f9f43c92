#pragma once

#include "evaluation/ReelStrip.h"
#include "platform/Random.h"

namespace velquara {

// Where the outcomes come from. The game draws from its generator; the simulator draws a
// whole game at once; a script may force them. Every draw is made and kept before the
// player sees anything of it.
class IDraws {
 public:
  virtual ~IDraws() = default;
  // The stop 1..24 of reel 1..5; asked for reels 1 to 5 in turn.
  virtual int Stop(int reel) = 0;
  // The gamble's card: 1 hearts, 2 diamonds, 3 clubs, 4 spades.
  virtual int Card() = 0;
};

class RandomDraws final : public IDraws {
 public:
  explicit RandomDraws(IRandom& random) : random_(random) {}
  int Stop(int) override { return random_.Uniform(1, kStripLength); }
  int Card() override { return random_.Uniform(1, 4); }

 private:
  IRandom& random_;
};

}  // namespace velquara
