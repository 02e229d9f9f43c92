#pragma once

#include <cstdint>
#include <vector>

namespace velquara {

// An RGB565 picture in memory, the display's own format: top row first, rows packed.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;

  Surface() = default;
  Surface(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

  std::uint16_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint16_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * width;
  }
  std::uint16_t At(int x, int y) const { return Row(y)[x]; }
};

}  // namespace velquara
