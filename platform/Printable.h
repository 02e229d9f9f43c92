#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the program (a path, an argument, a file's bytes, what a library says)
// made fit to show: on a terminal, where an escape sequence would retitle the window or
// recolour what follows, in a browser's console, and in a message box of a fixed size.
// Everything here writes only printable ASCII, so whatever shows it shows it as it is.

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

// A whole message, every byte of it kept: each control byte (newline too), DEL and byte
// outside printable ASCII written as \xNN, and a backslash as \\, so that no two texts look
// the same and a path in the message can still be told exactly.
std::string Printable(std::string_view text);

// A path that fits in `columns` characters: middle folders give way to "..." and the first
// and last ones stay ("/home/a/.../velquara/velquara.db"); a single name too long for that
// loses the middle of its characters. `path` is a Printable text; an escape is never cut.
// Unchanged when it fits already; `columns` is at least 3, the "..." itself.
std::string ShortenedPath(std::string_view path, std::size_t columns);

// A message for a box of `columns` characters: made Printable, each word with a slash that
// is longer than two lines shortened as a path to two lines' worth, and broken into lines at
// spaces, then after a slash or anywhere (never inside an escape) for what still does not
// fit. The lines are joined by newlines; none is longer than `columns` (at least 8).
std::string WrappedMessage(std::string_view message, std::size_t columns);

}  // namespace velquara
