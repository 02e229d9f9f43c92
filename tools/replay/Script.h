#pragma once

#include <cstdint>
#include <iosfwd>

namespace velquara {

struct ReplayOptions {
  std::uint64_t seed = 0;
  std::int64_t frameMicros = 16667;
  bool cues = false;
};

// Exit statuses of a replay.
inline constexpr int kReplayOk = 0;
inline constexpr int kReplayBadInput = 2;
inline constexpr int kReplayUnsettled = 3;

// Runs a replay script line by line; returns the exit status.
int RunScript(std::istream& script, const ReplayOptions& options, std::ostream& out,
              std::ostream& err);

// The whole command line of velquara-replay; returns the exit status.
int ReplayMain(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace velquara
