#pragma once

#include <cstdint>
#include <limits>

#include "evaluation/Array1.h"
#include "evaluation/LineHits.h"
#include "platform/Clock.h"
#include "platform/Meters.h"
#include "rules/GameLog.h"

namespace velquara {

// Flags are 16-bit and hold -1 for True, as the original's fields did.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
constexpr Flag ToFlag(bool b) {
  return b ? kTrue : kFalse;
}

inline constexpr std::int32_t kMeterMax = std::numeric_limits<std::int32_t>::max();
// A money amount worked out at 64 bits, stopped at the meters' top instead of wrapping.
constexpr std::int32_t CapToMeter(std::int64_t v) {
  return v > kMeterMax ? kMeterMax : static_cast<std::int32_t>(v);
}
inline constexpr std::int32_t kCreditIn = 5000;
inline constexpr std::int16_t kSpinStartPos = 720;
inline constexpr int kSettleDistance = 30;
inline constexpr int kSettleStep = 2;
// The recall screen shows the game in play or the last one, and up to nine before it.
inline constexpr std::uint8_t kRecalledGames = 10;
// They are read with the game before the oldest of them, which says what the oldest one's play
// key took in from the win meter (SeenBefore); that game is not paged to.
inline constexpr std::uint8_t kRecallReads = kRecalledGames + 1;

// A press the rules turned down, so the screen can say why.
enum class Refusal : std::uint8_t {
  None,
  NotEnoughCredit,  // a play key with less credit than its stake
  CreditFull,       // credit in that would pass the meter's top
  NothingToDouble,  // DOUBLE with no win, or one already gambled
  PrizeTooLarge,    // a guess whose prize would pass the meter's top
  MetersFull,       // a play whose pays might not fit the win meter
};

// Which per-frame step runs after each picture: none, a paid game's reels, the free games.
enum class FrameLoop : std::uint8_t { Main, Spin, Feature };

// Everything the rules decide, as one plain value: no pointers, no handles, nothing of the
// platform. Saving it and loading it back gives the same game; two games that compare
// equal play on identically. A new game starts from the defaults below.
struct GameState {
  // ---- Meters and stake
  std::int32_t Credits = 0;
  std::int32_t Win = 0;
  std::int32_t WinShown = 0;  // what the win meter has counted up to
  std::int32_t GambleWin = 0;
  // What the last collect left on the win meter because the credit meter was full: it has been
  // won and gambled already, so the gamble takes only what the game on top of it paid.
  std::int32_t WinCarried = 0;
  std::int16_t TotalBet = 1;
  std::int16_t BetPerLine = 1;
  std::uint8_t LinesPlayed = 0;
  std::uint8_t LeftLampIndex = 0;
  std::uint8_t RightLampIndex = 0;

  // ---- Reels: pixels along the strip, the spin's state machine, the drawn stops
  Array1<std::int16_t, 5> ReelPos{{2400, 2160, 1320, 120, 2640}};
  std::uint8_t ReelSpeed = 30;
  Array1<std::int16_t, 5> ReelState{};
  Array1<std::int16_t, 5> ReelRand{};
  Array1<std::int16_t, 5> ReelStop{};
  Array1<std::int16_t, 5> ReelSlow{};
  FrameLoop RunningLoop = FrameLoop::Main;

  // ---- Free games
  std::int32_t FreeGames = 0;  // 32 bits: no run of re-triggers comes near its top
  Flag FeatureTriggered = kFalse;
  Flag FeatureActive = kFalse;
  std::uint8_t FeatureReelsReady = 0;
  std::int16_t FeatureLineStake = 0;
  std::int16_t FeatureTotalStake = 0;

  // ---- Gamble
  Flag GambleAllowed = kFalse;
  Flag GambleShown = kFalse;
  Flag ReelsShown = kTrue;
  std::uint8_t CardShowCount = 0;
  std::int16_t GambleDraw = 0;
  std::uint8_t CardShown = 0;
  Array1<std::uint8_t, 5> CardHistory{{2, 1, 0, 1, 3}};
  TimeStamp CardShowTime = 0;

  // ---- Screens and the two timers that matter
  Flag MenuShown = kFalse;
  Flag PayTableShown = kFalse;
  Flag ReelSpeedShown = kFalse;
  Flag AboutShown = kFalse;
  Flag PaylinesShown = kFalse;
  Flag SplashShown = kTrue;
  TimeStamp SplashTime = 0;
  Flag CardShowTimerOn = kFalse;  // timCardShow: the drawn card is on show
  Flag SplashTimerOn = kTrue;     // TimerSScreen: the start-up picture is up

  // ---- The last game's valuation: runs, pyramids, the cells that animate
  LineHitTable LineHits{};
  Array1<std::int16_t, 5> TutAnimOn{};
  Array1<std::int16_t, 5> TutAnimY{};
  Array1<std::int16_t, 5> PyramidSeen{};
  Array1<std::int16_t, 5> PyrAnimY{};
  Array1<std::int16_t, 5> PyrAnimOn{};
  std::uint8_t PyramidCount = 0;
  std::int32_t LastLineStake = 0;  // the stakes the last game was valued at
  std::int32_t LastTotalStake = 0;

  // ---- What the player is told
  Refusal LastRefusal = Refusal::None;  // cleared by the next press
  std::uint16_t RefusalCount = 0;       // counts refusals, so a repeated one shows again
  std::int32_t FeatureWon = 0;          // what the free games have paid so far
  Flag FeatureTotalShown = kFalse;      // their total is up until the next press

  AccountingMeters Meters{};

  // ---- The game in play, or the last one, as the history will keep it
  GameLog Log{};

  // ---- The recall screen: which game (0 the latest) and which of its spins (0 the paid
  // game, n its n-th free game)
  Flag RecallShown = kFalse;
  std::uint8_t RecallGame = 0;
  std::uint16_t RecallSpin = 0;

  bool operator==(const GameState&) const = default;
};

}  // namespace velquara
