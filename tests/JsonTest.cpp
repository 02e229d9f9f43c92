// The tools' JSON writer: the replay's lines, the recall's lines and the resource tables all
// come out of it, so its separators, layout, escapes and number range are pinned here.
#include "tools/common/Json.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace velquara {
namespace {

// A case is written once per style and must match `compact` in the compact style and `laidOut` in
// the laid-out style, byte for byte.
struct Case {
  const char* name;
  std::function<void(JsonWriter&)> write;
  std::string_view compact, laidOut;
};

// Objects in arrays in objects, wide and narrow, empty and not.
void Nested(JsonWriter& j) {
  // The laid-out text shows the rule: a narrow container stays on one line with ", " and ": "
  // separators, and a wide one puts each member on its own line, indented two spaces a level.
  j.OpenObject(JsonWidth::Wide);
  j.Key("a").OpenArray();
  // Each Close ends the innermost open container: the first ends the "b" array, the second the
  // object holding it.
  j.Number(1).OpenObject().Key("b").OpenArray().Close().Close();
  j.OpenArray().Bool(true).Bool(false).Close();
  j.Close();
  j.Key("rows").OpenArray(JsonWidth::Wide);
  j.OpenObject().Key("x").Number(-2).Key("y").String("z").Close();
  j.OpenObject(JsonWidth::Wide).Key("deep").OpenArray(JsonWidth::Wide).Number(3).Close().Close();
  j.Close();
  // A wide container with no members is still written as "{}" on one line, as the expected text
  // shows.
  j.Key("empty").OpenObject(JsonWidth::Wide).Close();
  j.Close();
}

// The control-byte case writes "\x7f" outside the raw string because raw strings take no escapes,
// so that byte stays unescaped in the expected text.
const Case kCases[] = {
    {"nested containers", Nested,
     R"({"a":[1,{"b":[]},[true,false]],"rows":[{"x":-2,"y":"z"},{"deep":[3]}],"empty":{}})",
     "{\n"
     "  \"a\": [1, {\"b\": []}, [true, false]],\n"
     "  \"rows\": [\n"
     "    {\"x\": -2, \"y\": \"z\"},\n"
     "    {\n"
     "      \"deep\": [\n"
     "        3\n"
     "      ]\n"
     "    }\n"
     "  ],\n"
     "  \"empty\": {}\n"
     "}"},
    {"a lone value", [](JsonWriter& j) { j.Number(0); }, "0", "0"},
    {"empty containers", [](JsonWriter& j) { j.OpenArray(JsonWidth::Wide).Close(); }, "[]", "[]"},
    {"quote and backslash",
     [](JsonWriter& j) { j.OpenArray().String(R"(say "hi" \ C:\x)").Close(); },
     R"(["say \"hi\" \\ C:\\x"])", R"(["say \"hi\" \\ C:\\x"])"},
    {"control bytes as \\u00xx, DEL left alone",
     [](JsonWriter& j) { j.String(std::string_view("\0\x01\t\n\r\x1f\x7f", 7)); },
     R"("\u0000\u0001\u0009\u000a\u000d\u001f)"
     "\x7f\"",
     R"("\u0000\u0001\u0009\u000a\u000d\u001f)"
     "\x7f\""},
    {"UTF-8 passed through byte for byte",
     [](JsonWriter& j) { j.String("R\xc3\xa2 \xe2\x98\xa5 \xf0\x93\x82\x80"); },
     "\"R\xc3\xa2 \xe2\x98\xa5 \xf0\x93\x82\x80\"", "\"R\xc3\xa2 \xe2\x98\xa5 \xf0\x93\x82\x80\""},
    {"keys escaped as strings are",
     [](JsonWriter& j) { j.OpenObject().Key("a\"\n").Bool(true).Close(); }, R"({"a\"\u000a":true})",
     R"({"a\"\u000a": true})"},
    {"64-bit extremes",
     [](JsonWriter& j) {
       j.OpenArray();
       j.Number(std::numeric_limits<std::int64_t>::min());
       j.Number(std::numeric_limits<std::int64_t>::max());
       j.Number(std::numeric_limits<std::uint64_t>::max());
       // The last value is a plain int, so Number accepts signed and unsigned integers of each
       // width here.
       j.Number(std::uint64_t{0}).Number(-1);
       j.Close();
     },
     "[-9223372036854775808,9223372036854775807,18446744073709551615,0,-1]",
     "[-9223372036854775808, 9223372036854775807, 18446744073709551615, 0, -1]"},
    {"small integers are numbers, not characters",
     [](JsonWriter& j) {
       // int8_t and uint8_t are character types in C++, and the expected "255,-128" shows that
       // Number writes them as integers.
       j.OpenArray().Number(std::uint8_t{255}).Number(std::int8_t{-128});
       j.Number(std::int16_t{-32768}).Number(std::uint16_t{65535}).Close();
     },
     "[255,-128,-32768,65535]", "[255, -128, -32768, 65535]"},
    {"a range of numbers",
     [](JsonWriter& j) {
       const std::int16_t values[] = {2400, -7, 0};
       // Numbers accepts any range, an empty std::array included, and writes it as a narrow array:
       // "[]".
       j.OpenObject().Key("n").Numbers(values).Key("none").Numbers(std::array<int, 0>{}).Close();
     },
     R"({"n":[2400,-7,0],"none":[]})", R"({"n": [2400, -7, 0], "none": []})"},
};

TEST(JsonWriter, WritesEachCaseInBothStyles) {
  for (const Case& c : kCases) {
    // Each style gets a fresh string and writer, so neither run sees the other's output.
    for (const JsonStyle style : {JsonStyle::Compact, JsonStyle::LaidOut}) {
      std::string out;
      JsonWriter j(out, style);
      c.write(j);
      EXPECT_EQ(out, style == JsonStyle::Compact ? c.compact : c.laidOut)
          << c.name << (style == JsonStyle::Compact ? " (compact)" : " (laid out)");
    }
  }
}

// Appends, so a caller can put text of its own before and after.
TEST(JsonWriter, AppendsToWhatTheStringHolds) {
  std::string out = "line: ";
  // A temporary writer works too: its text is already in `out` when the statement ends.
  JsonWriter(out).OpenObject().Key("k").String("v").Close();
  EXPECT_EQ(out, R"(line: {"k":"v"})");
}

TEST(JsonWriter, RefusesToCloseWhatIsNotOpenOrToNestPastItsDepth) {
  std::string out;
  JsonWriter j(out);
  EXPECT_THROW(j.Close(), std::logic_error);

  // kMaxDepth opens succeed. The next one throws and writes nothing, since the output ends up with
  // exactly kMaxDepth of each bracket.
  for (std::size_t i = 0; i < JsonWriter::kMaxDepth; ++i) j.OpenArray();
  EXPECT_THROW(j.OpenObject(), std::logic_error);
  for (std::size_t i = 0; i < JsonWriter::kMaxDepth; ++i) j.Close();
  EXPECT_EQ(out, std::string(JsonWriter::kMaxDepth, '[') + std::string(JsonWriter::kMaxDepth, ']'));
  // Closing all of them brings the writer back to depth zero, so one more Close throws, as it did
  // on the fresh writer.
  EXPECT_THROW(j.Close(), std::logic_error);
}

}  // namespace
}  // namespace velquara
