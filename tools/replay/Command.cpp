/*
 * Turns one split script line into a checked Command, and throws BadLine with the offending word
 * quoted when a command name, an argument count or a number is wrong. ParseCommand picks the
 * command by its first word, checks the number of arguments with Arity, and reads each numeric
 * word through InRange, which bounds it inclusively. A line with no words gives a Kind::None
 * command, and a word not kept whole is reported rather than read.
 */
#include "tools/replay/Command.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "evaluation/ReelStrip.h"
#include "platform/Printable.h"

namespace velquara {

namespace {

using Word = ScriptLine::Word;

std::string QuotedWord(const Word& w) {
  return Quoted(w.start, w.size);
}

// Reads a decimal word and bounds it to lo..hi inclusive; every failure throws BadLine, named by
// what.
std::uint64_t InRange(const Word& word, std::string_view what, std::uint64_t lo, std::uint64_t hi) {
  // Kept words are longer than any number in range, leading zeros aside.
  if (!word.Whole()) throw BadLine{std::string(what) + " " + QuotedWord(word) + " is too long"};
  std::uint64_t v = 0;
  const char* first = word.start.data();
  const char* last = first + word.start.size();
  const auto [end, ec] = std::from_chars(first, last, v);
  const bool digitsOnly = end == last;
  // from_chars reports overflow only when the text was all digits, so a 20-digit word becomes
  // UINT64_MAX and fails with the "outside" message rather than "not a whole number".
  if (ec == std::errc::result_out_of_range && digitsOnly) {
    v = UINT64_MAX;  // a whole number past 64 bits is past every range
  } else if (ec != std::errc{} || !digitsOnly) {
    throw BadLine{std::string(what) + " is not a whole number: " + QuotedWord(word)};
  }
  if (v < lo || v > hi) {
    throw BadLine{std::string(what) + " " + QuotedWord(word) + " is outside " + std::to_string(lo) +
                  ".." + std::to_string(hi)};
  }
  return v;
}

void Arity(const ScriptLine& line, std::size_t lo, std::size_t hi) {
  // The first word is the command name, so a wordCount of 2 means one argument.
  const std::uint64_t args = line.wordCount - 1;
  const std::string name = QuotedWord(line.words[0]);
  if (args < lo) throw BadLine{name + " is missing an argument"};
  if (args > hi) throw BadLine{name + " has too many arguments"};
}

}  // namespace

Command ParseCommand(const ScriptLine& line) {
  Command c;
  if (line.words.empty()) return c;
  const Word& name = line.words[0];
  // A name not kept whole matches none of the commands and falls through to "unknown command".
  const std::string_view cmd = name.Whole() ? std::string_view(name.start) : std::string_view();
  if (cmd == "click") {
    Arity(line, 1, 1);
    const Word& target = line.words[1];
    const auto id = target.Whole() ? ControlByName(target.start) : std::nullopt;
    if (!id) throw BadLine{"unknown control " + QuotedWord(target)};
    c.kind = Command::Kind::Click;
    c.control = *id;
  } else if (cmd == "stops") {
    Arity(line, 5, 5);
    for (std::size_t i = 0; i < 5; ++i) {
      // Stops are one-based, from 1 to kStripLength.
      c.stops[i] = static_cast<int>(InRange(line.words[i + 1], "stop", 1, kStripLength));
    }
    c.kind = Command::Kind::Stops;
  } else if (cmd == "card") {
    Arity(line, 1, 1);
    c.card = static_cast<int>(InRange(line.words[1], "card", 1, 4));
    c.kind = Command::Kind::Card;
  } else if (cmd == "frames") {
    Arity(line, 1, 1);
    c.frames = InRange(line.words[1], "frame count", 0, kMaxFramesPerCommand);
    c.kind = Command::Kind::Frames;
  } else if (cmd == "settle") {
    Arity(line, 0, 1);
    // With no argument, settle's limit is kDefaultSettleFrames, 100000 frames.
    c.frames = line.wordCount == 2 ? InRange(line.words[1], "frame limit", 0, kMaxFramesPerCommand)
                                   : kDefaultSettleFrames;
    c.kind = Command::Kind::Settle;
  } else if (cmd == "meters" || cmd == "dump") {
    Arity(line, 0, 0);
    c.kind = cmd == "dump" ? Command::Kind::Dump : Command::Kind::Meters;
  } else {
    throw BadLine{"unknown command " + QuotedWord(name)};
  }
  return c;
}

}  // namespace velquara
