#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velquara {

// Pictures are stored as 16-bit BMP files in the display's own RGB565 layout, so that
// loading one is little more than a copy of its rows.
struct Bmp565Header {
  int width = 0;
  int height = 0;
  std::uint32_t pixelOffset = 0;
  std::uint32_t rowBytes = 0;  // padded to 4 bytes
  bool bottomUp = true;
};

// Parses and checks the header; false when the bytes are not such a picture.
bool ReadBmp565Header(std::span<const std::uint8_t> bytes, Bmp565Header& header);

// A complete file for a picture of w x h pixels given top row first.
std::vector<std::uint8_t> WriteBmp565(int width, int height, std::span<const std::uint16_t> pixels);

constexpr std::uint16_t PackRgb565(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct Rgb888 {
  std::uint8_t r, g, b;
};

// Back to 8 bits a channel, repeating the top bits so that white stays white.
constexpr Rgb888 UnpackRgb565(std::uint16_t p) {
  const unsigned r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return {static_cast<std::uint8_t>(r << 3 | r >> 2), static_cast<std::uint8_t>(g << 2 | g >> 4),
          static_cast<std::uint8_t>(b << 3 | b >> 2)};
}

}  // namespace velquara
