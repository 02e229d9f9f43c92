#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace velquara {

// Compact has no spaces and no line breaks, for output read a line at a time. Laid out
// writes ": " after a key and ", " between members, and gives each member of a wide
// container a line of its own, indented by two a level, so a table's row reads as one line.
enum class JsonStyle : std::uint8_t { Compact, LaidOut };

// How a container is laid out in the laid-out style; the compact style ignores it.
enum class JsonWidth : std::uint8_t { Narrow, Wide };

// Appends JSON to a string as it is called: the caller opens and closes the containers and
// names each member of an object with Key before its value; the writer puts in everything
// between. Strings are escaped (quote, backslash, and control bytes as \u00xx); every other
// byte goes through as it is, so UTF-8 stays UTF-8. Only the nesting is checked: closing
// more than was opened, or opening deeper than kMaxDepth, throws std::logic_error.
class JsonWriter {
 public:
  static constexpr std::size_t kMaxDepth = 16;

  explicit JsonWriter(std::string& out, JsonStyle style = JsonStyle::Compact)
      : out_(out), style_(style) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& OpenObject(JsonWidth width = JsonWidth::Narrow) { return Open('{', width); }
  JsonWriter& OpenArray(JsonWidth width = JsonWidth::Narrow) { return Open('[', width); }
  // Closes the container opened last.
  JsonWriter& Close();

  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Bool(bool value);
  // A real number to ten significant digits; one that is not finite is null.
  JsonWriter& Real(double value);
  // Any integer, written in full: a std::uint8_t is a number here, never a character.
  template <std::integral T>
  requires(!std::same_as<T, bool>) JsonWriter& Number(T value) {
    if constexpr (std::is_signed_v<T>) {
      return Signed(value);
    } else {
      return Unsigned(value);
    }
  }
  // A narrow array of the numbers in `values`.
  template <class Range>
  JsonWriter& Numbers(const Range& values) {
    OpenArray();
    for (const auto v : values) Number(v);
    return Close();
  }

 private:
  struct Level {
    char closing = 0;
    bool wide = false;
    bool empty = true;
  };

  JsonWriter& Open(char bracket, JsonWidth width);
  JsonWriter& Signed(std::int64_t value);
  JsonWriter& Unsigned(std::uint64_t value);
  void Separate();
  void NewLine(std::size_t depth);
  void Quoted(std::string_view text);
  bool LaidOut() const { return style_ == JsonStyle::LaidOut; }

  std::string& out_;
  JsonStyle style_;
  // Set by Key: the value that follows needs no separator of its own.
  bool keyed_ = false;
  std::size_t depth_ = 0;
  std::array<Level, kMaxDepth> open_{};
};

}  // namespace velquara
