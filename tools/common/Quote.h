#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velquara {

// How much of a word an error message shows.
inline constexpr std::size_t kQuotedBytes = 40;

// A word taken from the user's input, fit to echo in a message on a terminal: in single
// quotes, its first kQuotedBytes bytes with control bytes, quotes, backslashes and every
// byte outside printable ASCII written as \xNN (\\ and \'), and "..." after the quote with
// its whole size when it was longer. `size` is the word's whole size when `word` holds only
// the start of it.
std::string Quoted(std::string_view word, std::size_t size);
inline std::string Quoted(std::string_view word) {
  return Quoted(word, word.size());
}

}  // namespace velquara
