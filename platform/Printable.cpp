#include "platform/Printable.h"

#include <algorithm>
#include <vector>

namespace velquara {

namespace {

// Appends one byte as it shows: itself when printable ASCII, else \xNN; a backslash, and
// every byte of `alsoEscaped`, behind a backslash.
void AppendShown(std::string& text, char c, std::string_view alsoEscaped) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\\' || alsoEscaped.find(c) != std::string_view::npos) {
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

// The length of the character or escape that starts at `at` of a Printable text: an escape
// is cut nowhere, or a piece of it would read as something else.
std::size_t UnitAt(std::string_view text, std::size_t at) {
  if (text[at] != '\\' || at + 1 >= text.size()) return 1;
  if (text[at + 1] != 'x') return 2;
  return std::min<std::size_t>(4, text.size() - at);
}

// The last place at or before `limit` where the text may be cut.
std::size_t CutAtOrBefore(std::string_view text, std::size_t limit) {
  std::size_t cut = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = at + UnitAt(text, at);
    if (next > limit) break;
    cut = at = next;
  }
  return cut;
}

// The first place at or after `from` where the text may be cut.
std::size_t CutAtOrAfter(std::string_view text, std::size_t from) {
  std::size_t at = 0;
  while (at < from && at < text.size()) at += UnitAt(text, at);
  return std::min(at, text.size());
}

constexpr std::string_view kLeftOut = "...";

// The start and end of a text that fits in `columns` with kLeftOut in its middle.
std::string CutInTheMiddle(std::string_view text, std::size_t columns) {
  const std::size_t keep = columns > kLeftOut.size() ? columns - kLeftOut.size() : 0;
  const std::size_t front = CutAtOrBefore(text, keep / 2);
  const std::size_t back = CutAtOrAfter(text, text.size() - (keep - front));
  return std::string(text.substr(0, front)) + std::string(kLeftOut) +
         std::string(text.substr(back));
}

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string Quoted(std::string_view word, std::size_t size) {
  const std::string_view shown = word.substr(0, std::min(word.size(), kQuotedBytes));
  std::string text = "'";
  for (const char c : shown) AppendShown(text, c, "'");
  text += '\'';
  if (std::max(size, word.size()) > shown.size()) {
    text += "... (" + std::to_string(std::max(size, word.size())) + " bytes)";
  }
  return text;
}

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) AppendShown(shown, c, {});
  return shown;
}

std::string ShortenedPath(std::string_view path, std::size_t columns) {
  columns = std::max(columns, kLeftOut.size());
  if (path.size() <= columns) return std::string(path);
  const std::vector<std::string_view> parts = Split(path, '/');
  // The first folder says whose it is and the last ones what it is; the middle gives way,
  // from the end inwards, the tail's folders first.
  std::size_t head = 1, tail = parts.size() - 1;  // parts[0, head) and parts[tail, size)
  std::size_t length = parts.front().size() + 1 + kLeftOut.size() + 1 + parts.back().size();
  if (parts.size() < 3 || length > columns) return CutInTheMiddle(path, columns);
  for (bool grew = true; grew && head < tail;) {
    grew = false;
    if (head < tail && length + parts[tail - 1].size() + 1 <= columns) {
      length += parts[--tail].size() + 1;
      grew = true;
    }
    if (head < tail && length + parts[head].size() + 1 <= columns) {
      length += parts[head++].size() + 1;
      grew = true;
    }
  }
  std::string shortened;
  for (std::size_t i = 0; i < head; ++i) shortened.append(parts[i]).append("/");
  shortened += kLeftOut;
  for (std::size_t i = tail; i < parts.size(); ++i) shortened.append("/").append(parts[i]);
  return shortened;
}

std::string WrappedMessage(std::string_view message, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 8);
  const std::string text = Printable(message);
  std::vector<std::string> pieces;
  for (std::string_view word : Split(text, ' ')) {
    if (word.empty()) continue;
    // A path up to two lines long is shown whole; a longer one would make the box a wall
    // of folders, and its middle says the least.
    std::string shortened;
    if (word.size() > 2 * columns && word.find('/') != std::string_view::npos) {
      shortened = ShortenedPath(word, 2 * columns);
      word = shortened;
    }
    // What still does not fit is broken after its last slash that fits, or where it must.
    while (word.size() > columns) {
      const std::size_t slash = word.rfind('/', columns - 1);
      const std::size_t cut =
          slash != std::string_view::npos && slash > 0 ? slash + 1 : CutAtOrBefore(word, columns);
      pieces.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    pieces.emplace_back(word);
  }
  std::string wrapped, line;
  for (const std::string& piece : pieces) {
    if (!line.empty() && line.size() + 1 + piece.size() <= columns) {
      line += ' ';
      line += piece;
      continue;
    }
    if (!line.empty()) wrapped += line + '\n';
    line = piece;
  }
  return wrapped + line;
}

}  // namespace velquara
