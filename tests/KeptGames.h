#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "StoreFixtures.h"
#include "WorkedPays.h"
#include "platform/store/MemoryStore.h"

// Games kept in a store, for the tests of what coming back, the recall and the records make
// of them: in memory for a game the test drives, in a file the replay runner wrote for the
// tools that read one.
namespace velquara::test {

// A game that comes back from `store` and keeps itself in it.
inline Options Kept(MemoryStore& store, std::uint64_t seed = 3) {
  return {.seed = seed, .store = &store};
}

// Credit in, a game of three kings on ten lines at one a line (pays 10), then one that pays
// nothing on twenty, whose press takes the 10 in: two games in the history.
inline std::string TwoGames() {
  return "click Command1\nframes 1\n" + StopsLine(kThreeKingsOnTenLines) +
         "click cmd10Lines\nsettle\n" + StopsLine(kNothing) + "click cmdSpin\nsettle\n";
}

// Plays `script` with the replay runner into the store file `store`, the script written
// beside it; the runner's exit status.
inline int PlayInto(const std::string& store, const std::string& script) {
  const std::string file = store + ".script";
  std::ofstream(file) << script;
  int status = 0;
  RunCommand(std::string(VELQUARA_REPLAY_EXE) + " --store " + store + " " + file, status);
  return status;
}

// A tool's output, a line each, without the newlines; text after the last newline is left
// out.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  return lines;
}

}  // namespace velquara::test
