#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/ScriptLine.h"

namespace velquara {
namespace {

// Every line of `text` as the runner reads it: each kept word's start, and the word count.
struct Read {
  std::vector<std::vector<std::string>> words;
  std::vector<std::uint64_t> counts;
};

Read ReadAll(const std::string& text) {
  std::istringstream in(text);
  Read r;
  ScriptLine line;
  while (ReadScriptLine(in, line)) {
    std::vector<std::string> words;
    for (const ScriptLine::Word& w : line.words) words.push_back(w.start);
    r.words.push_back(words);
    r.counts.push_back(line.wordCount);
  }
  return r;
}

using Words = std::vector<std::vector<std::string>>;

TEST(ScriptLine, SplitsAtBlanksAndStopsAtTheComment) {
  const Read r = ReadAll("click  cmdSpin\r\n\n\t# all comment\nstops 1\t2 3#4 5\nlast line");
  EXPECT_EQ(r.words,
            (Words{{"click", "cmdSpin"}, {}, {}, {"stops", "1", "2", "3"}, {"last", "line"}}));
  EXPECT_EQ(ReadAll("").words.size(), 0u);
  EXPECT_EQ(ReadAll("\n").words, (Words{{}}));
  EXPECT_EQ(ReadAll(std::string("a\0b c", 5)).words, (Words{{std::string("a\0b", 3), "c"}}));
}

// A line may be of any length; only the start of each word and the first words are kept.
TEST(ScriptLine, KeepsABoundedPartOfAnyLine) {
  const std::string huge(1'000'000, 'A');
  std::istringstream in("click " + huge + " # " + huge + "\ndump\n");
  ScriptLine line;
  ASSERT_TRUE(ReadScriptLine(in, line));
  ASSERT_EQ(line.words.size(), 2u);
  EXPECT_EQ(line.words[1].start, huge.substr(0, ScriptLine::kKeptBytes));
  EXPECT_EQ(line.words[1].size, huge.size());
  EXPECT_FALSE(line.words[1].Whole());
  ASSERT_TRUE(ReadScriptLine(in, line));
  EXPECT_EQ(line.words[0].start, "dump");
  EXPECT_FALSE(ReadScriptLine(in, line));

  std::string many = "dump";
  for (int i = 0; i < 100'000; ++i) many += " x";
  std::istringstream manyWords(many);
  ASSERT_TRUE(ReadScriptLine(manyWords, line));
  EXPECT_EQ(line.words.size(), ScriptLine::kKeptWords);
  EXPECT_EQ(line.wordCount, 100'001u);
}

// The input comes in pieces of 4096 bytes: a word or a newline on a seam reads as any other.
TEST(ScriptLine, WordsAcrossTheReadersSeams) {
  for (std::size_t pad : {4093u, 4094u, 4095u, 4096u, 4097u, 8190u, 8191u}) {
    const std::string text = std::string(pad, ' ') + "frames 12\nsettle 3\n";
    EXPECT_EQ(ReadAll(text).words, (Words{{"frames", "12"}, {"settle", "3"}})) << pad;
  }
}

}  // namespace
}  // namespace velquara
