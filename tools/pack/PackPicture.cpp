// Build step: turns a rendered PNG into the game's stored picture format, a 16-bit RGB565
// BMP. Ordered dithering hides the banding that 5 and 6 bits per channel put into the
// artwork's gradients.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/Printable.h"
#include "platform/support/Bmp565.h"

namespace {

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Adds a threshold below one step of the channel's precision, then truncates.
unsigned Dither(unsigned value, int bits, int x, int y) {
  const int step = 1 << (8 - bits);
  const int offset = (kBayer4[y & 3][x & 3] * step) / 16;
  const unsigned v = value + static_cast<unsigned>(offset);
  return v > 255 ? 255 : v;
}

void Fail(const char* path, const char* why) {
  std::fprintf(stderr, "%s: %s\n", velquara::Printable(path).c_str(),
               velquara::Printable(why).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velquara-pack-picture IN.png OUT.bmp\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    Fail(argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGB;  // transparent parts come out over black
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    Fail(argv[1], image.message);
    return 1;
  }
  const int w = static_cast<int>(image.width);
  const int h = static_cast<int>(image.height);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      pixels[static_cast<std::size_t>(y) * w + x] =
          velquara::PackRgb565(Dither(p[0], 5, x, y), Dither(p[1], 6, x, y), Dither(p[2], 5, x, y));
    }
  }
  const auto bytes = velquara::WriteBmp565(w, h, pixels);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Fail(argv[2], "cannot write");
    return 1;
  }
  return 0;
}
