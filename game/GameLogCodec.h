#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/GameLog.h"
#include "game/StateCodec.h"

namespace velquara {

// A finished or running game's log as the history keeps it: "VQGL", a version, the fixed
// fields, the free games and cards in use, and a CRC-32 of everything before it.
inline constexpr std::uint16_t kGameLogVersion = 1;

std::vector<std::uint8_t> EncodeGameLog(const GameLog& log);

// Fills `log` only when the bytes are a whole, intact, plausible log; never reads outside
// `bytes`.
DecodeError DecodeGameLog(std::span<const std::uint8_t> bytes, GameLog& log);

// Whether every field holds what the rules can write there: stops on the strip, a playable
// line count, guesses and cards in their tables, lists no longer than their room.
bool PlausibleLog(const GameLog& log);

}  // namespace velquara
