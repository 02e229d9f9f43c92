/*
 * Builds the quoted, escaped echo of a user's word described in the header.
 */
#include "tools/common/Quote.h"

#include <algorithm>

namespace velquara {

std::string Quoted(std::string_view word, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string_view shown = word.substr(0, std::min(word.size(), kQuotedBytes));
  std::string text = "'";
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += c;
    }
  }
  text += '\'';
  // A 100-byte word shows 40 bytes, then "... (100 bytes)". Taking the larger of size and
  // word.size() keeps the count from understating the word.
  if (std::max(size, word.size()) > shown.size()) {
    text += "... (" + std::to_string(std::max(size, word.size())) + " bytes)";
  }
  return text;
}

}  // namespace velquara
