#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/GameState.h"

namespace velquara {

// The state's stored form: "VQGS", a version, the fields little-endian at their own widths
// in a fixed order, and a CRC-32 of everything before it.
// Version 2 added the game's log and the recall screen; version 3 widened the free-game count
// to 32 bits and added the carried win. Older versions still decode.
inline constexpr std::uint16_t kStateVersion = 3;
inline constexpr std::uint16_t kOldestStateVersion = 1;

enum class DecodeError : std::uint8_t {
  None,
  TooShort,      // shorter than its version's encoding
  TooLong,       // longer than its version's encoding
  NotAState,     // the magic is missing
  OtherVersion,  // written by a version of the encoding this game does not read
  Corrupt,       // the checksum does not match
  OutOfRange,    // well formed, but a field holds a value the game never gives it
};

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
