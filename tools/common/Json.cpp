/*
 * Implements JsonWriter's appending. Every public call first runs Separate, which reads `keyed_`
 * and the innermost open Level to decide whether a comma, and in the laid-out style a line break
 * and indent, must come before what follows. Open and Close push and pop the fixed stack of
 * levels, and Quoted does the string escaping.
 */
#include "tools/common/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace velquara {

JsonWriter& JsonWriter::Open(char bracket, JsonWidth width) {
  if (depth_ == kMaxDepth) throw std::logic_error("JSON nested too deep");
  Separate();
  out_ += bracket;
  // A new level starts empty, so its first member gets no comma; it remembers its closing bracket
  // and its width until Close.
  open_[depth_++] = {bracket == '{' ? '}' : ']', width == JsonWidth::Wide, true};
  return *this;
}

JsonWriter& JsonWriter::Close() {
  if (depth_ == 0) throw std::logic_error("JSON closed with nothing open");
  const Level level = open_[--depth_];
  // Only a wide container that got members breaks before its bracket, so an empty one stays "[]".
  // The popped depth_ lines the bracket up with its opener.
  if (LaidOut() && level.wide && !level.empty) NewLine(depth_);
  out_ += level.closing;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  Quoted(key);
  out_ += LaidOut() ? ": " : ":";
  // The next Separate then writes nothing, so the value follows its key on the same line.
  keyed_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  Quoted(text);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Real(double value) {
  Separate();
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char digits[32];
  // Ten significant digits: 0.1 + 0.2 prints as 0.3, not 0.30000000000000004.
  std::snprintf(digits, sizeof digits, "%.10g", value);
  out_ += digits;
  return *this;
}

JsonWriter& JsonWriter::Signed(std::int64_t value) {
  Separate();
  // 24 bytes hold the longest int64, "-9223372036854775808" (20 characters). to_chars writes no
  // terminator, so its end pointer bounds the append.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
  Separate();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

// Called before every key and value.
void JsonWriter::Separate() {
  if (keyed_) {
    keyed_ = false;
    return;
  }
  if (depth_ == 0) return;
  Level& level = open_[depth_ - 1];
  // A wide level gets a bare comma, because a line break follows it.
  if (!level.empty) out_ += LaidOut() && !level.wide ? ", " : ",";
  level.empty = false;
  // Indented two spaces per open level, so a member two containers deep starts with four spaces.
  if (LaidOut() && level.wide) NewLine(depth_);
}

void JsonWriter::NewLine(std::size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

// Plain bytes are copied a run at a time; only what JSON forbids inside quotes is escaped.
void JsonWriter::Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, so UTF-8 sequences are copied whole within a run.
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out_.append(text.substr(plain, i - plain));
    if (byte < 0x20) {
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      out_.append(escaped, sizeof escaped);
    } else {
      out_ += '\\';
      out_ += text[i];
    }
    plain = i + 1;
  }
  out_.append(text.substr(plain));
  out_ += '"';
}

}  // namespace velquara
