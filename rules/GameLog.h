#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "evaluation/Array1.h"
#include "evaluation/Evaluate.h"
#include "evaluation/Pays.h"
#include "platform/Clock.h"

namespace velquara {

// Free games written down one by one; a longer run of re-triggers is counted and summed
// beyond these. Few features reach it: fifteen games a trigger, re-triggers are rare.
inline constexpr std::size_t kLoggedFreeGames = 60;
// The gamble ends after five cards.
inline constexpr std::size_t kLoggedCards = 5;

// a + b, held at the ends of 64 bits instead of overflowing. The recall adds up what a record
// holds; the decoder bounds every amount, and this keeps the sums defined for any log at all.
constexpr std::int64_t AddHeld(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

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
  // The 32-bit terms cannot overflow 64 bits between them; the two 64-bit ones are held.
  std::int64_t CreditAfter() const {
    const std::int64_t small =
        std::int64_t{game.pay} - stake - std::int64_t{gambleRisked} + gambleReturned;
    return AddHeld(AddHeld(creditBefore, freePaid), small);
  }
  // What the paid game and its free games paid.
  std::int64_t Won() const { return AddHeld(game.pay, freePaid); }
  // What the game left on the win meter, or leaves so far: its pays after the gamble, and any
  // win the full credit meter could not take in as it began.
  std::int64_t WinLeft() const;
  // The win was gambled and the gamble lost it: nothing of it stands.
  bool LostInGamble() const { return gambleRisked > 0 && gambleReturned == 0; }
  std::size_t FreeGamesListed() const {
    return freeGames < kLoggedFreeGames ? freeGames : kLoggedFreeGames;
  }
  bool operator==(const GameLog&) const = default;
};

// A spin of a logged game valued again from its stops, as the game valued it: at the game's
// stakes, tripled in a free game. The recall shows these pays, and the decoder holds each
// logged pay to them.
struct RecalledSpin {
  ReelStops stops{};
  Evaluation value;
  PayList pays{};
  int count = 0;  // of pays
};
RecalledSpin Revalue(const GameLog& game, const LoggedSpin& spin, bool free);

// A record keeps the credit before a game as one sum with the win its play key took in from
// the win meter; the player saw them apart. They are told apart by the game before, which
// left that win: `before` is the previous record, or null when it is not at hand. Without it,
// or when the two records do not follow each other, the sum is all that is known and stands
// as the credit. A win collected by a play key that was then turned down for want of credit
// reads as taken in by the next game: the records cannot tell the two presses apart.
struct CreditSeen {
  std::int64_t credit = 0;      // the CREDIT meter as the play key was pressed
  std::int64_t winTakenIn = 0;  // the win that key took in; credit + winTakenIn = creditBefore
  bool operator==(const CreditSeen&) const = default;
};
CreditSeen SeenBefore(const GameLog& game, const GameLog* before);

}  // namespace velquara
