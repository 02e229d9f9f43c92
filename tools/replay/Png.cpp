#include "tools/replay/Png.h"

#include <png.h>

#include <vector>

namespace velquara {

bool WritePng(const Surface& surface, const std::string& path) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    const std::uint16_t p = surface.pixels[i];
    // Widen 5 and 6 bits to 8 by repeating the top bits, so white stays white.
    const unsigned r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    rgb[i * 3] = static_cast<unsigned char>(r << 3 | r >> 2);
    rgb[i * 3 + 1] = static_cast<unsigned char>(g << 2 | g >> 4);
    rgb[i * 3 + 2] = static_cast<unsigned char>(b << 3 | b >> 2);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace velquara
