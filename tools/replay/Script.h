#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace velquara {

struct ReplayOptions {
  std::uint64_t seed = 0;
  std::int64_t frameMicros = 16667;
  bool cues = false;
  std::string pngDir;  // when set, every dump also writes the frame as a PNG there
  std::string store;   // when set, the game comes back from this store and keeps itself in it
};

// Exit statuses of a replay.
inline constexpr int kReplayOk = 0;
inline constexpr int kReplayStoreRefused = 1;  // a newer store, or one another copy holds
// A bad option or script line, or one that would take the fake clock past its limit.
inline constexpr int kReplayBadInput = 2;
inline constexpr int kReplayUnsettled = 3;
// The printed lines or a frame's picture could not be written.
inline constexpr int kReplayOutputFailed = 4;

// Runs a replay script line by line; returns the exit status.
int RunScript(std::istream& script, const ReplayOptions& options, std::ostream& out,
              std::ostream& err);

// The whole command line of velquara-replay; returns the exit status.
int ReplayMain(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace velquara
