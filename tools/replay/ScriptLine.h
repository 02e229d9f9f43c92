#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace velquara {

// One line of a replay script: its words before the first '#', split at spaces, tabs and
// carriage returns. Only the start of each word and the first few words are kept, so a
// line of any length costs a small, fixed amount of memory; no command needs more.
struct ScriptLine {
  // A command and its five arguments at most, and one more to tell that there are too many.
  static constexpr std::size_t kKeptWords = 7;
  // Longer than any control's name or any number a command takes.
  static constexpr std::size_t kKeptBytes = 64;

  struct Word {
    std::string start;       // the first kKeptBytes bytes
    std::uint64_t size = 0;  // the whole word's
    bool Whole() const { return size == start.size(); }
  };
  std::vector<Word> words;      // the first kKeptWords
  std::uint64_t wordCount = 0;  // all of them
};

// Reads the next line into `line`; false at the end of the input (or when it fails: see
// the stream's bad()) with nothing read.
bool ReadScriptLine(std::istream& in, ScriptLine& line);

}  // namespace velquara
