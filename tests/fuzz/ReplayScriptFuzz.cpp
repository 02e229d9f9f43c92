// libFuzzer target: any bytes at all, read as a replay script and checked line by line. The
// reader must split every line as a whole-line split would, keep no more of it than it
// promises, and the parser must either give a command whose values are in range or say
// why not in a short line of printable text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/ReelStrip.h"
#include "tools/replay/Command.h"
#include "tools/replay/ScriptLine.h"

namespace {

using velquara::BadLine;
using velquara::Command;
using velquara::ScriptLine;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The words of a whole line read at once, as the reader must find them.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  std::size_t i = 0;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

void CheckCommand(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Stops:
      for (int s : c.stops) Check(s >= 1 && s <= velquara::kStripLength);
      break;
    case Command::Kind::Card: Check(c.card >= 1 && c.card <= 4); break;
    case Command::Kind::Frames:
    case Command::Kind::Settle: Check(c.frames <= velquara::kMaxFramesPerCommand); break;
    default: break;
  }
}

void CheckMessage(const std::string& message) {
  // A quoted word is cut to 40 bytes of four characters each at most, and its size.
  Check(!message.empty() && message.size() <= 256);
  for (char ch : message) Check(ch >= 0x20 && ch < 0x7f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::istringstream whole(text);
  ScriptLine line;
  std::string reference;
  while (velquara::ReadScriptLine(in, line)) {
    Check(static_cast<bool>(std::getline(whole, reference)));
    const std::vector<std::string_view> words = Words(reference);
    Check(line.wordCount == words.size());
    Check(line.words.size() == std::min(words.size(), ScriptLine::kKeptWords));
    for (std::size_t i = 0; i < line.words.size(); ++i) {
      const ScriptLine::Word& w = line.words[i];
      Check(w.size == words[i].size());
      Check(w.start == words[i].substr(0, ScriptLine::kKeptBytes));
    }
    try {
      CheckCommand(velquara::ParseCommand(line));
    } catch (const BadLine& bad) {
      CheckMessage(bad.message);
    }
  }
  Check(!in.bad() && !std::getline(whole, reference));
  return 0;
}
