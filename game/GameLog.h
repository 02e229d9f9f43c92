#pragma once

#include <array>
#include <cstdint>

#include "evaluation/Array1.h"
#include "platform/Clock.h"

namespace velquara {

// Free games written down one by one; a longer run of re-triggers is counted and summed
// beyond these. Few features reach it: fifteen games a trigger, re-triggers are rare.
inline constexpr std::size_t kLoggedFreeGames = 60;
// The gamble ends after five cards.
inline constexpr std::size_t kLoggedCards = 5;

// One turn of the reels: the stops (1..24 for reels 1..5) and what it paid.
struct LoggedSpin {
  Array1<std::uint8_t, 5> stops{};
  std::int32_t pay = 0;
  bool operator==(const LoggedSpin&) const = default;
};

// One card of the gamble.
struct LoggedCard {
  std::uint8_t guess = 0;   // the row of the guess in kGuessKeys
  std::uint8_t card = 0;    // 1 hearts, 2 diamonds, 3 clubs, 4 spades
  std::int32_t before = 0;  // at stake on this card
  std::int32_t after = 0;   // what it left: a multiple, or 0
  bool operator==(const LoggedCard&) const = default;
};

// The game in play, or the last one, as the rules fixed it: its stake and stops, its pay,
// its free games and its gamble. It is part of the game's state, so it is kept with each
// commit and comes back with the game; the history is made of these.
struct GameLog {
  std::uint64_t number = 0;  // the games meter's count at its stake; 0 before any game
  TimeStamp time = 0;        // when the stake was taken
  std::uint8_t lines = 0;
  std::int16_t betPerLine = 0;
  std::int32_t stake = 0;
  std::int64_t creditBefore = 0;  // credit and uncollected win as the stake was taken
  LoggedSpin game;
  std::uint32_t freeGames = 0;  // played, including any past the ones written down
  std::int64_t freePaid = 0;    // by all of them
  std::array<LoggedSpin, kLoggedFreeGames> free{};
  std::uint8_t cards = 0;
  std::array<LoggedCard, kLoggedCards> gamble{};
  std::int32_t gambleRisked = 0;  // set as the gamble closes
  std::int32_t gambleReturned = 0;

  // The credit the game leaves: what came before, less the stake, with every pay and the
  // gamble's outcome once it has closed.
  std::int64_t CreditAfter() const {
    return creditBefore - stake + game.pay + freePaid - gambleRisked + gambleReturned;
  }
  std::size_t FreeGamesListed() const {
    return freeGames < kLoggedFreeGames ? freeGames : kLoggedFreeGames;
  }
  bool operator==(const GameLog&) const = default;
};

}  // namespace velquara
