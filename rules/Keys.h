#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/ControlTable.h"

namespace velquara {

// The six play keys: the lines each plays and the lamps it lights beside the reels.
struct PlayKey {
  ControlId key;
  std::uint8_t lines;
  std::uint8_t leftLamp, rightLamp;
};
inline constexpr std::array<PlayKey, 6> kPlayKeys{{
    {ControlId::cmd1Line, 1, 1, 0},
    {ControlId::cmd3Lines, 3, 2, 0},
    {ControlId::cmd5Lines, 5, 3, 1},
    {ControlId::cmd10Lines, 10, 4, 2},
    {ControlId::cmd15Lines, 15, 5, 3},
    {ControlId::cmdSpin, 20, 6, 4},
}};

// The line counts a game may be played on: the play keys', and no other.
constexpr bool IsPlayableLineCount(int lines) {
  for (const PlayKey& k : kPlayKeys) {
    if (k.lines == lines) return true;
  }
  return false;
}
inline constexpr std::array<int, kPlayKeys.size()> kPlayableLineCounts = [] {
  std::array<int, kPlayKeys.size()> counts{};
  for (std::size_t i = 0; i < kPlayKeys.size(); ++i) counts[i] = kPlayKeys[i].lines;
  return counts;
}();

struct BetKey {
  ControlId key;
  std::int16_t betPerLine;
};
inline constexpr std::array<BetKey, 6> kBetKeys{{
    {ControlId::cmdBet1, 1},
    {ControlId::cmdBet2, 2},
    {ControlId::cmdBet3, 3},
    {ControlId::cmdBet5, 5},
    {ControlId::cmdBet10, 10},
    {ControlId::cmdBet20, 20},
}};

constexpr bool IsBetPerLine(int bet) {
  for (const BetKey& k : kBetKeys) {
    if (k.betPerLine == bet) return true;
  }
  return false;
}

// The stake a play key can take: a bet per line from its table on lines from theirs.
constexpr bool IsStake(int stake, int betPerLine) {
  for (const PlayKey& k : kPlayKeys) {
    if (stake == betPerLine * k.lines) return true;
  }
  return false;
}
inline constexpr std::int32_t kMostBetPerLine = [] {
  std::int32_t bet = 0;
  for (const BetKey& k : kBetKeys) bet = k.betPerLine > bet ? k.betPerLine : bet;
  return bet;
}();
// The most a paid game stakes: every line at the highest bet.
inline constexpr std::int32_t kMostStake = [] {
  std::int32_t lines = 0;
  for (const PlayKey& k : kPlayKeys) lines = k.lines > lines ? k.lines : lines;
  return lines * kMostBetPerLine;
}();

// Pixels a reel moves per frame; the menu offers five speeds.
struct SpeedKey {
  ControlId key;
  std::uint8_t speed;
};
inline constexpr std::array<SpeedKey, 5> kSpeedKeys{{
    {ControlId::cmdRS1, 70},
    {ControlId::cmdRS2, 60},
    {ControlId::cmdRS3, 50},
    {ControlId::cmdRS4, 40},
    {ControlId::cmdRS5, 30},
}};

// Autoplay's choices: how many games, and the single win that stops it (0: none).
struct AutoplayChoice {
  ControlId key;
  std::int64_t value;
};
inline constexpr std::array<AutoplayChoice, 4> kAutoplayGameKeys{{
    {ControlId::cmdAuto10, 10},
    {ControlId::cmdAuto25, 25},
    {ControlId::cmdAuto50, 50},
    {ControlId::cmdAuto100, 100},
}};
inline constexpr std::array<AutoplayChoice, 4> kAutoplayLimitKeys{{
    {ControlId::cmdAutoNoLimit, 0},
    {ControlId::cmdAutoLimit100, 100},
    {ControlId::cmdAutoLimit1000, 1000},
    {ControlId::cmdAutoLimit10000, 10000},
}};

// The six guesses of the gamble: the cards (bit c for card c) that win, and the multiple.
struct GuessKey {
  ControlId key;
  std::uint8_t winningCards;
  std::int32_t multiplier;
  std::string_view name;  // as the recall and its tool name the guess
};
inline constexpr std::array<GuessKey, 6> kGuessKeys{{
    {ControlId::cmdRed, 0b00110, 2, "RED"},
    {ControlId::cmdBlack, 0b11000, 2, "BLACK"},
    {ControlId::cmdHearts, 0b00010, 4, "HEARTS"},
    {ControlId::cmdDiamonds, 0b00100, 4, "DIAMONDS"},
    {ControlId::cmdClubs, 0b01000, 4, "CLUBS"},
    {ControlId::CmdSpades, 0b10000, 4, "SPADES"},
}};

// The row of `id` in one of these tables; a key missing from it fails to compile where
// the lookup is constant.
template <class Table>
constexpr const auto& KeyIn(const Table& table, ControlId id) {
  for (const auto& k : table) {
    if (k.key == id) return k;
  }
  throw "no such key in the table";
}

}  // namespace velquara

namespace velquara {

// Whether `id` is a row of `table`.
template <class Table>
constexpr bool InTable(const Table& table, ControlId id) {
  for (const auto& k : table) {
    if (k.key == id) return true;
  }
  return false;
}

// The keys whose press moves money: credit in, a play key (it takes a stake, and collects
// a win first), a guess. None may be pressed while the game cannot be kept.
constexpr bool MovesMoney(ControlId id) {
  return id == ControlId::Command1 || InTable(kPlayKeys, id) || InTable(kGuessKeys, id);
}

}  // namespace velquara
