#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/ControlTable.h"
#include "tools/replay/ScriptLine.h"

namespace velquara {

// The most frames one `frames` or `settle` command may compose: a day and more of play at
// sixty frames a second, and a bound on how long one line can keep the runner busy.
inline constexpr std::uint64_t kMaxFramesPerCommand = 100'000'000;
// What `settle` allows when it is given no limit.
inline constexpr std::uint64_t kDefaultSettleFrames = 100'000;

// One command of a replay script, its arguments checked.
struct Command {
  enum class Kind : std::uint8_t { None, Click, Stops, Card, Frames, Settle, Dump, Meters };
  Kind kind = Kind::None;  // None: a blank line or a comment
  ControlId control{};
  std::array<int, 5> stops{};
  int card = 0;
  std::uint64_t frames = 0;  // to compose, or settle's limit
};

// A line that is not a command, and why, with any word of it quoted (see Quoted).
struct BadLine {
  std::string message;
};

// Throws BadLine.
Command ParseCommand(const ScriptLine& line);

}  // namespace velquara
