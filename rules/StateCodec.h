#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rules/GameState.h"
#include "rules/RecordFrame.h"

namespace velquara {

// The state's stored form, in the record frame as "VQGS": the fields little-endian at their
// own widths in a fixed order.
// Version 2 added the game's log and the recall screen; version 3 widened the free-game count
// to 32 bits and added the carried win. Older versions still decode.
inline constexpr std::uint16_t kStateVersion = 3;
inline constexpr std::uint16_t kOldestStateVersion = 1;

std::vector<std::uint8_t> EncodeState(const GameState& state);
// The same into `out`, reusing its room: the game encodes at every commit without
// allocating once `out` has grown to the encoding's size.
void EncodeState(const GameState& state, std::vector<std::uint8_t>& out);

// Fills `state` only when the bytes are a whole, intact, plausible encoding of a version it reads;
// never reads outside `bytes`.
DecodeError DecodeState(std::span<const std::uint8_t> bytes, GameState& state);

const char* DescribeDecodeError(DecodeError error);

// Whether every field holds a value the rules can give it (flags -1 or 0, indexes in their
// tables, stops on the strip), so that a restored state cannot index outside a table.
bool Plausible(const GameState& state);

}  // namespace velquara
