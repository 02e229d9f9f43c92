#include "tools/replay/ScriptLine.h"

#include <array>
#include <istream>

namespace velquara {

namespace {

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line handed over in pieces of any size.
class Splitter {
 public:
  explicit Splitter(ScriptLine& line) : line_(line) {}

  void Feed(const char* text, std::size_t size) {
    for (std::size_t i = 0; i < size && !comment_; ++i) {
      const char c = text[i];
      if (c == '#') {
        comment_ = true;
      } else if (Space(c)) {
        inWord_ = false;
      } else {
        if (!inWord_) StartWord();
        if (ScriptLine::Word* w = Current()) {
          if (w->start.size() < ScriptLine::kKeptBytes) w->start += c;
          ++w->size;
        }
      }
    }
  }

 private:
  void StartWord() {
    inWord_ = true;
    ++line_.wordCount;
    if (line_.words.size() < ScriptLine::kKeptWords) line_.words.emplace_back();
  }
  ScriptLine::Word* Current() {
    return line_.wordCount <= ScriptLine::kKeptWords ? &line_.words.back() : nullptr;
  }

  ScriptLine& line_;
  bool inWord_ = false;
  bool comment_ = false;
};

}  // namespace

bool ReadScriptLine(std::istream& in, ScriptLine& line) {
  line.words.clear();
  line.wordCount = 0;
  Splitter splitter(line);
  std::array<char, 4096> piece;
  for (bool any = false;; any = true) {
    in.getline(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    if (in.eof()) {
      // The last line, without a newline; or nothing at all.
      splitter.Feed(piece.data(), count);
      return any || count > 0;
    }
    if (!in.fail()) {
      splitter.Feed(piece.data(), count - 1);  // the newline was counted, not stored
      return true;
    }
    // The piece was filled before the line ended.
    in.clear();
    splitter.Feed(piece.data(), count);
  }
}

}  // namespace velquara
