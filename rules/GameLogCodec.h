#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rules/GameLog.h"
#include "rules/StateCodec.h"

namespace velquara {

// A finished or running game's log as the history keeps it: "VQGL", a version, the fixed
// fields, the free games and cards in use, and a CRC-32 of everything before it.
inline constexpr std::uint16_t kGameLogVersion = 1;

std::vector<std::uint8_t> EncodeGameLog(const GameLog& log);

// The most credit a game can start with or leave: the credit meter full and as much again
// uncollected on the win meter.
inline constexpr std::int64_t kMostCredit = 2 * std::int64_t{kMeterMax};
// The free-game counter stops at the meter's top; no game plays more.
inline constexpr std::uint32_t kMostFreeGames = kMeterMax;

// Fills `log` only when the bytes are a whole, intact, plausible log; never reads outside
// `bytes`.
DecodeError DecodeGameLog(std::span<const std::uint8_t> bytes, GameLog& log);

// Whether every field holds what the rules can write there: a stake from the play and bet
// keys, stops on the strip, pays no more than the stops are worth, free games awarded by the
// spins before them, a gamble whose cards follow one another, and credit the meters can hold;
// lists no longer than their room and nothing past them.
bool PlausibleLog(const GameLog& log);

}  // namespace velquara
