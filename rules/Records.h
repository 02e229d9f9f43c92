#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Meters.h"
#include "rules/GameLog.h"

// The player's records: what the meters say of all their play, what the history says of the
// last games, and how their return stands against what the pay sheet promises. The RECORDS
// screen and `velquara-recall --records` both show what RecordsOf works out, and nothing else.
namespace velquara {

// The pay sheet's return and spread for each line count (`velquara-par --json`: rtp_total and
// sd_with_free_games, in total stakes). They are worked out over all 24^5 stops by tools/par
// and written here, so the game never values the sheet as it runs; ParTest holds them to it.
struct SheetFigures {
  int lines;
  double rtp;  // one paid game's award with its free games, per credit staked, on average
  double sd;   // the standard deviation of that award, in total stakes
};
inline constexpr std::array<SheetFigures, 6> kSheetFigures{{
    {1, 2.21168379, 20.70656885},
    {3, 2.21168379, 15.89173677},
    {5, 1.789896166, 13.06207341},
    {10, 1.543396905, 11.0000417},
    {15, 1.430189837, 10.14709834},
    {20, 1.385226546, 9.738155124},
}};

// The sheet's figures for `lines`, or null for a count no play key plays.
const SheetFigures* SheetFor(int lines);

// Whole seconds kept with the settings; a hundred years is more than anyone plays.
inline constexpr std::uint32_t kMostSecondsPlayed = 100u * 366u * 24u * 3600u;

// How long the player has been at the game, counted from the platform's clock as frames
// pass: while a game is in play (reels, free games, a count-up, a card) and for a short while
// after each press, so that looking at the reels between presses counts and a game left
// standing does not. A frame's gap is counted up to a limit, so that a machine put to sleep
// or a clock that jumps adds no hours.
class PlayClock {
 public:
  static constexpr std::int64_t kAfterPressMs = 10'000;
  static constexpr std::int64_t kLongestStepMs = 250;

  void Pressed(std::int64_t now) { pressedAt_ = now; }
  // The whole seconds to add to the time played since the last step.
  std::uint32_t Step(std::int64_t now, bool inPlay);

 private:
  std::int64_t lastStep_ = -1;
  std::int64_t pressedAt_ = -1;
  std::int64_t partMs_ = 0;  // less than a second, carried to the next step
};

// `seconds` more of play, held at kMostSecondsPlayed.
constexpr std::uint32_t AddSecondsPlayed(std::uint32_t played, std::uint32_t seconds) {
  return seconds >= kMostSecondsPlayed - std::min(played, kMostSecondsPlayed) ? kMostSecondsPlayed
                                                                              : played + seconds;
}

// A game the records name: how much, and which game it was.
struct RecordGame {
  std::int64_t amount = 0;  // 0: none yet
  std::uint64_t number = 0;
  TimeStamp time = 0;
  bool operator==(const RecordGame&) const = default;
};

// One point of the credit chart: the credit a game left, and whether it won free games.
struct CreditPoint {
  std::int64_t credit = 0;
  bool freeGames = false;
  bool operator==(const CreditPoint&) const = default;
};

// Where the player's return stands against the sheet's, after the history's games.
enum class Standing : std::uint8_t { NoGames, Above, Below, Level };

struct Records {
  // ---- From the accounting meters: every game since the store began.
  std::uint64_t games = 0;
  std::uint64_t freeGames = 0;
  std::uint64_t gambles = 0;  // cards played
  std::uint32_t secondsPlayed = 0;
  // (won + gamble returned) / (staked + gamble risked); 0 with nothing staked.
  double meterReturn = 0;

  // ---- From the history: the last games it holds (up to kHistoryKept), oldest first.
  std::uint64_t historyGames = 0;
  RecordGame biggestWin;     // a game's pay with its free games, before any gamble
  RecordGame mostFreeGames;  // from one trigger, re-triggers counted in
  // The most cards won in a row in one gamble (amount: the cards; `gambleReturn`: what the
  // run ended on); a longer run wins, and between equal runs the larger return.
  RecordGame bestGamble;
  std::int64_t gambleReturn = 0;
  std::vector<CreditPoint> chart;

  // ---- The return over the history's games, beside the pay sheet's for the same stakes.
  std::int64_t staked = 0;    // stakes and wins taken into the gamble
  std::int64_t returned = 0;  // pays and what the gamble gave back
  double playerReturn = 0;
  double sheetReturn = 0;    // the sheet's return, weighted by the stakes on each line count
  double spread = 0;         // the standard deviation chance gives the player's return
  double low = 0, high = 0;  // the 99% band about sheetReturn
  double oneIn = 0;          // one player in this many would be as far from it; 0 past the band
  Standing standing = Standing::NoGames;

  bool operator==(const Records&) const = default;
};

// The records from the meters, the time played and the history, newest first as the store
// gives it. Amounts are held at the ends of 64 bits, so any history at all is safe to sum.
Records RecordsOf(const AccountingMeters& meters, std::uint32_t secondsPlayed,
                  std::span<const GameLog> newestFirst);

// What the records say of the return, in two halves a player reads: where they stand, and
// how often chance alone puts a player there. Capitals, for the game's font.
struct ReturnWords {
  std::string where;
  std::string chance;
};
ReturnWords DescribeReturn(const Records& r);

// "1 HOUR 05 MINUTES", "12 MINUTES 09 SECONDS", "0 SECONDS".
std::string DescribeSeconds(std::uint32_t seconds);

}  // namespace velquara
