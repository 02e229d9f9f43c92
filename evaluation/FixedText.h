#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velquara {

// A line of text put together without allocating, for what is drawn every frame. What does
// not fit its room is cut off.
template <std::size_t Room>
class FixedText {
 public:
  FixedText& operator<<(std::string_view text) {
    for (char c : text) {
      if (size_ < buf_.size()) buf_[size_++] = c;
    }
    return *this;
  }
  // In decimal, with a minus sign when negative; the lowest value too.
  FixedText& operator<<(std::int64_t v) {
    char digits[20];
    int n = 0;
    const bool negative = v < 0;
    std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (negative) *this << "-";
    while (n > 0) *this << std::string_view(&digits[--n], 1);
    return *this;
  }
  std::string_view View() const { return {buf_.data(), size_}; }

 private:
  std::array<char, Room> buf_{};
  std::size_t size_ = 0;
};

}  // namespace velquara
