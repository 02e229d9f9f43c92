// Text from outside made fit to show: words quoted, whole messages escaped, and messages
// wrapped and their paths shortened for a box of a fixed width.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Printable.h"

namespace velquara {
namespace {

// Reads a Printable text back; nothing when it holds a byte or an escape Printable never
// writes (a backslash that starts no whole escape above all).
std::optional<std::string> Unescape(const std::string& shown) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string text;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    const auto byte = static_cast<unsigned char>(shown[at]);
    if (byte < 0x20 || byte >= 0x7f) return std::nullopt;
    if (shown[at] != '\\') {
      text += shown[at];
    } else if (at + 1 < shown.size() && shown[at + 1] == '\\') {
      text += '\\';
      ++at;
    } else if (at + 3 < shown.size() && shown[at + 1] == 'x' && hex(shown[at + 2]) >= 0 &&
               hex(shown[at + 3]) >= 0) {
      text += static_cast<char>(hex(shown[at + 2]) * 16 + hex(shown[at + 3]));
      at += 3;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string::npos ? nl : nl - at));
    if (nl == std::string::npos) return lines;
    at = nl + 1;
  }
}

std::string EveryByte() {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

const std::string kLongPath = "/home/a/" + std::string(300, 'd') + "/x/y/z/" +
                              std::string(3000, 'e') + "/velquara/velquara.db";

// What a hostile file name, argument or library message may hold.
struct Hostile {
  const char* name;
  std::string text;
};
const Hostile kHostile[] = {
    {"a window title", "cannot open /tmp/\x1b]0;owned\x07/velquara.db: No such file"},
    {"colours", "\x1b[31mred\x1b[0m and \x1b[1;5;7mblinking\x1b[0m"},
    {"a nul", std::string("a\0b", 3)},
    {"a delete", "back\x7fspace"},
    {"bytes from 0x80 up", "caf\xc3\xa9 \x80\x9b\xff"},
    {"a backslash", "C:\\games\\velquara \\x1b"},
    {"lines and tabs", "one\ntwo\r\tthree"},
    {"every byte", EveryByte()},
    {"a long path", "cannot keep the game in " + kLongPath + ": File name too long"},
};

struct QuoteCase {
  std::string word, quoted;
};

TEST(Quoted, EscapesAndCutsShort) {
  const std::string forty(40, 'x');
  const QuoteCase cases[] = {
      {"cmdSpin", "'cmdSpin'"},
      {"", "''"},
      {"\x1b[2J", "'\\x1b[2J'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"caf\xc3\xa9\x7f", "'caf\\xc3\\xa9\\x7f'"},
      {"it's a\\b", "'it\\'s a\\\\b'"},
      {forty, "'" + forty + "'"},
      {forty + "y", "'" + forty + "'... (41 bytes)"},
      {std::string(1000, '\n'),
       [] {
         std::string s = "'";
         for (int i = 0; i < 40; ++i) s += "\\x0a";
         return s + "'... (1000 bytes)";
       }()},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(Quoted(c.word), c.quoted);
  // A word of which only the start was kept says its whole size.
  EXPECT_EQ(Quoted("abc", 5000), "'abc'... (5000 bytes)");
}

TEST(Printable, EscapesEveryByteThatIsNotPrintableAscii) {
  const QuoteCase cases[] = {
      {"plain words / and (marks): 100%", "plain words / and (marks): 100%"},
      {"", ""},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"del\x7f", "del\\x7f"},
      {"\x80\xc3\xa9\xff", "\\x80\\xc3\\xa9\\xff"},
      {"a\\b", "a\\\\b"},
      {"it's \"quoted\"", "it's \"quoted\""},
      {"one\ntwo\r\t", "one\\x0atwo\\x0d\\x09"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(Printable(c.word), c.quoted);
}

// Whatever goes in comes out as printable ASCII alone, and reads back as it went in: a path
// shown is the path, told apart from every other.
TEST(Printable, KeepsTheWholeTextReadably) {
  for (const Hostile& h : kHostile) {
    const std::string shown = Printable(h.text);
    EXPECT_EQ(Unescape(shown), h.text) << h.name << ": " << shown;
  }
}

struct PathCase {
  std::string path;
  std::size_t columns;
  std::string shortened;
};

TEST(ShortenedPath, GivesUpTheMiddleFirst) {
  const PathCase cases[] = {
      // What fits is left as it is.
      {"/home/a/.local/state/velquara/velquara.db", 41,
       "/home/a/.local/state/velquara/velquara.db"},
      // Middle folders go; the first and the last stay, the last ones first.
      {"/home/a/.local/state/velquara/velquara.db", 32, "/home/a/.../velquara/velquara.db"},
      {"/home/a/.local/state/velquara/velquara.db", 31, "/home/.../velquara/velquara.db"},
      {"/home/a/.local/state/velquara/velquara.db", 25, "/.../velquara/velquara.db"},
      {"/home/a/.local/state/velquara/velquara.db", 24, "/home/a/.../velquara.db"},
      {"/home/a/.local/state/velquara/velquara.db", 16, "/.../velquara.db"},
      {"relative/x/y/z/velquara.db", 24, "relative/.../velquara.db"},
      // A name too long for that loses the middle of its characters.
      {"/home/a/" + std::string(30, 'n') + ".db", 20, "/home/a/...nnnnnn.db"},
      {std::string(40, 'n'), 11, "nnnn...nnnn"},
      // An escape is never cut.
      {"\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b", 12, "\\x1b...\\x1b"},
      {"\\\\\\\\\\\\\\\\\\\\", 8, "\\\\...\\\\"},
  };
  for (const PathCase& c : cases) {
    const std::string shortened = ShortenedPath(c.path, c.columns);
    EXPECT_EQ(shortened, c.shortened) << c.path << " in " << c.columns;
    EXPECT_LE(shortened.size(), c.columns) << c.path;
  }
}

// A path a player could meet, as it shows in the box: over two lines at most, broken after a
// slash, whole folders left out of its middle and none cut.
TEST(WrappedMessage, ShortensAPathAndWrapsAtSpaces) {
  const std::string message =
      "/home/someone/.local/state/" + std::string(80, 'x') +
      "/velquara/velquara.db was written by a newer version of Velquara (its layout is version "
      "99, and this version reads 2 and older); it is left as it is";
  EXPECT_EQ(WrappedMessage(message, 40),
            "/home/someone/.local/state/.../velquara/\n"
            "velquara.db was written by a newer\n"
            "version of Velquara (its layout is\n"
            "version 99, and this version reads 2 and\n"
            "older); it is left as it is");
  // A word without a slash is broken where it must be; one with a slash after a slash.
  EXPECT_EQ(WrappedMessage(std::string(20, 'w') + " end", 8), "wwwwwwww\nwwwwwwww\nwwww end");
  EXPECT_EQ(WrappedMessage("in a/bb/" + std::string(12, 'c'), 10), "in a/bb/\ncccccccccc\ncc");
  EXPECT_EQ(WrappedMessage(std::string("/").append(12, 'c'), 10), "/ccccccccc\nccc");
  EXPECT_EQ(WrappedMessage("  spaced   out  ", 40), "spaced out");
}

// However hostile the message and whatever the width: printable ASCII and newlines alone, no
// line over the width, no escape cut between lines, and every byte of a short enough message
// still there to read.
TEST(WrappedMessage, FitsAnyMessageHarmlessly) {
  for (const Hostile& h : kHostile) {
    for (const std::size_t columns : {8u, 13u, 40u, 60u, 200u}) {
      const std::string wrapped = WrappedMessage(h.text, columns);
      for (const std::string& line : Lines(wrapped)) {
        EXPECT_LE(line.size(), columns) << h.name << " in " << columns << ": " << line;
        EXPECT_TRUE(Unescape(line).has_value()) << h.name << " in " << columns << ": " << line;
      }
      if (h.text.find('/') == std::string::npos && h.text.find(' ') == std::string::npos) {
        std::string joined;
        for (const std::string& line : Lines(wrapped)) joined += line;
        EXPECT_EQ(Unescape(joined), h.text) << h.name << " in " << columns;
      }
    }
  }
}

}  // namespace
}  // namespace velquara
