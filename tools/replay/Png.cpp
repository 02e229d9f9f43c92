/*
 * Desktop PNG writer: widens each RGB565 pixel into a packed 8-bit RGB buffer and hands it to
 * libpng's simplified write API.
 */
#include "tools/replay/Png.h"

#include <png.h>

#include <vector>

#include "platform/support/Bmp565.h"

namespace velquara {

bool WritePng(const Surface& surface, const std::string& path) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    const Rgb888 c = UnpackRgb565(surface.pixels[i]);
    rgb[i * 3] = c.r;
    rgb[i * 3 + 1] = c.g;
    rgb[i * 3 + 2] = c.b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 has libpng take the rows as packed width times three bytes; a nonzero return
  // means the file was written.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace velquara
