#include <algorithm>

#include "evaluation/PayTable.h"
#include "rules/Rules.h"

namespace velquara::rules {

void ClearAnimationMarks(GameState& s) {
  s.TutAnimOn.Fill(kFalse);
  s.PyrAnimOn.Fill(kFalse);
  s.PyramidSeen.Fill(kFalse);
  s.PyramidCount = 0;
}

void DrawStop(GameState& s, int reel, IDraws& draws) {
  const int n = draws.Stop(reel);
  s.ReelRand(reel) = static_cast<std::int16_t>(n);
  s.ReelStop(reel) = static_cast<std::int16_t>(kSymbolHeight * n);
  s.ReelSlow(reel) = static_cast<std::int16_t>(kSymbolHeight * n - kSettleDistance);
  s.ReelState(reel) = 0;
}

// The outcome is fixed here, before the reels move.
void DrawAllStops(GameState& s, IDraws& draws) {
  for (int reel = 1; reel <= 5; ++reel) DrawStop(s, reel, draws);
}

LoggedSpin SpinOf(const GameState& s, std::int32_t pay) {
  LoggedSpin spin;
  for (int reel = 1; reel <= 5; ++reel)
    spin.stops(reel) = static_cast<std::uint8_t>(s.ReelRand(reel));
  spin.pay = pay;
  return spin;
}

void StartSpin(GameState& s, IDraws& draws, TimeStamp now) {
  const std::int64_t creditBefore = std::int64_t{s.Credits} + s.Win;
  s.GambleAllowed = kTrue;
  s.Credits -= s.TotalBet;
  s.Meters.staked += static_cast<std::uint64_t>(s.TotalBet);
  ++s.Meters.games;
  s.LineHits.Clear();
  ClearAnimationMarks(s);
  DrawAllStops(s, draws);
  s.RunningLoop = FrameLoop::Spin;

  s.Log = GameLog{};
  s.Log.number = s.Meters.games;
  s.Log.time = now;
  s.Log.lines = s.LinesPlayed;
  s.Log.betPerLine = s.BetPerLine;
  s.Log.stake = s.TotalBet;
  s.Log.creditBefore = creditBefore;
  s.Log.game = SpinOf(s, 0);
}

// Reel k turns k times round the strip, jumps to 30 pixels short of its stop with the
// reel-stop cue, and settles onto it two pixels a frame.
bool AdvanceReels(GameState& s, ICueSink& cues) {
  bool lastReelRested = false;
  for (int k = 1; k <= 5; ++k) {
    std::int16_t& pos = s.ReelPos(k);
    std::int16_t& state = s.ReelState(k);
    if (state < k) {
      if (pos > s.ReelSpeed) {
        pos = static_cast<std::int16_t>(pos - s.ReelSpeed);
      } else {
        pos = kSpinStartPos;
        ++state;
      }
    } else if (state == k) {
      pos = s.ReelSlow(k);
      state = static_cast<std::int16_t>(k + 1);
      cues.Cue(CueId::PlaySound);
    } else if (state == k + 1) {
      if (pos == s.ReelStop(k)) {
        state = static_cast<std::int16_t>(k + 2);
        lastReelRested = k == 5;
      } else {
        pos = static_cast<std::int16_t>(pos + kSettleStep);
      }
    }
  }
  return lastReelRested;
}

ReelStops DrawnStops(const GameState& s) {
  return {s.ReelRand(1), s.ReelRand(2), s.ReelRand(3), s.ReelRand(4), s.ReelRand(5)};
}

void TakeEvaluation(GameState& s, const Evaluation& e) {
  s.LineHits = e.LineHits;
  s.PyramidCount = e.pyramids;
  for (int r = 1; r <= 5; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    if (e.tutRow[i] >= 0) {
      s.TutAnimY(r) = kRowTop[static_cast<std::size_t>(e.tutRow[i])];
      s.TutAnimOn(r) = kTrue;
    }
    if (e.pyramidRow[i] >= 0) {
      s.PyrAnimY(r) = kRowTop[static_cast<std::size_t>(e.pyramidRow[i])];
      s.PyramidSeen(r) = kTrue;
    }
  }
}

// Pays are added at 64 bits. A play is refused while a game's pays might not fit the win
// meter; what a long run of re-triggered free games still could not fit there goes to the
// credit meter, and only past the top of both would a pay be cut. Returns what the two meters
// took between them: what the game's log records as paid.
std::int64_t AddPay(GameState& s, std::int64_t amount) {
  const std::int64_t total = std::int64_t{s.Win} + amount;
  const std::int32_t before = s.Win;
  s.Win = CapToMeter(total);
  const std::int32_t over = CapToMeter(total - s.Win);
  const std::int32_t moved = std::min(over, kMeterMax - s.Credits);
  s.Credits += moved;
  const std::int64_t taken = std::int64_t{s.Win - before} + moved;
  s.Meters.won += static_cast<std::uint64_t>(taken);
  return taken;
}

void ValueGame(GameState& s, int lines, ICueSink& cues) {
  if (!IsPlayableLineCount(lines)) return;
  std::int32_t lineStake = s.BetPerLine;
  std::int32_t totalStake = s.TotalBet;
  if (s.FeatureActive) {
    s.FeatureLineStake = static_cast<std::int16_t>(kFreeGameMultiplier * s.BetPerLine);
    s.FeatureTotalStake = static_cast<std::int16_t>(kFreeGameMultiplier * s.TotalBet);
    lineStake = s.FeatureLineStake;
    totalStake = s.FeatureTotalStake;
  }
  Evaluation e;
  Evaluate(DrawnStops(s), lines, lineStake, totalStake, e);
  TakeEvaluation(s, e);
  s.LastLineStake = lineStake;
  s.LastTotalStake = totalStake;
  // What the meters took, the credit meter's share included: no more than the spin's pay.
  const std::int32_t paid = e.pay != 0 ? CapToMeter(AddPay(s, e.pay)) : 0;
  if (s.FeatureActive) {
    s.FeatureWon = CapToMeter(std::int64_t{s.FeatureWon} + e.pay);
    ++s.Meters.freeGames;
    GameLog& log = s.Log;
    if (log.freeGames < kLoggedFreeGames) log.free[log.freeGames] = SpinOf(s, paid);
    ++log.freeGames;
    log.freePaid += paid;
  } else {
    s.Log.game.pay = paid;
  }
  PyrAnimCheck(s, cues);
}

void PyrAnimCheck(GameState& s, ICueSink& cues) {
  if (s.PyramidCount >= kAnimatePyramids) {
    for (int k = 1; k <= 5; ++k) {
      if (s.PyramidSeen(k)) s.PyrAnimOn(k) = kTrue;
    }
  }
  if (s.PyramidCount >= kTriggerPyramids) {
    if (!s.FeatureActive) s.FeatureWon = 0;  // a re-trigger adds to the same feature
    cues.Cue(CueId::PlaySoundFeature);
    // At its top the counter stops rather than wrap: 143 million re-triggers in a row.
    s.FreeGames = CapToMeter(std::int64_t{s.FreeGames} + kFreeGamesPerTrigger);
    s.FeatureTriggered = kTrue;
    StartFreeGames(s);
  }
}

bool QuickStop(GameState& s) {
  if (s.RunningLoop == FrameLoop::Main) return false;
  bool turning = false;
  for (int k = 1; k <= 5; ++k) {
    if (s.ReelState(k) > k + 1) continue;  // at rest already
    // Where the settle would end: the next step brings it to rest there, reel 5 last.
    s.ReelState(k) = static_cast<std::int16_t>(k + 1);
    s.ReelPos(k) = s.ReelStop(k);
    turning = true;
  }
  return turning;
}

void SpinStep(GameState& s, ICueSink& cues) {
  if (!AdvanceReels(s, cues)) return;
  s.RunningLoop = FrameLoop::Main;
  ValueGame(s, s.LinesPlayed,
            cues);  // may start the free games, which take over from the next step
}

}  // namespace velquara::rules
