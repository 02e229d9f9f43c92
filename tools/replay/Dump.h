#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Meters.h"
#include "rules/GameState.h"

namespace velquara {

// The replay's output lines, each one line of compact JSON in the field order the replay
// format fixes.
std::string DumpJson(const GameState& state, std::uint64_t frame);
std::string MetersJson(const AccountingMeters& meters);
std::string CueJson(std::uint64_t frame, std::string_view cue);

}  // namespace velquara
