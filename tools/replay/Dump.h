#pragma once

#include <cstdint>
#include <string>

#include "game/GameState.h"

namespace velquara {

// The state as one line of JSON, in the field order the replay format fixes.
std::string DumpJson(const GameState& state, std::uint64_t frame);

}  // namespace velquara
