#pragma once

#include <cstdint>
#include <string>

#include "game/Form1.h"

namespace velquara {

// The state as one line of JSON, in the field order the replay format fixes.
std::string DumpJson(const Form1& game, std::uint64_t frame);

}  // namespace velquara
