/*
 * Turns stored RGB565 bitmaps into Pictures of the size asked for, and reports every failure as a
 * PlatformError that names the picture. DecodePicture copies the rows, turning a bottom-up file
 * the right way up, and resamples only when the stored size differs; LoadPicture looks the
 * resource up and decodes it, while CheckPicture makes the same lookup and header checks without
 * decoding. Resample averages every source pixel an output pixel covers, weighted by the area of
 * overlap.
 */
#include "platform/support/Picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Error.h"
#include "platform/support/Bmp565.h"

namespace velquara {

namespace {

[[noreturn]] void Fail(std::string_view name, std::string_view why) {
  throw PlatformError("picture \"" + std::string(name) + "\": " + std::string(why));
}

}  // namespace

Picture DecodePicture(std::string_view name, std::span<const std::uint8_t> bytes, int width,
                      int height) {
  // Checked before anything else, so Resample never divides by a zero width or height.
  if (width <= 0 || height <= 0) Fail(name, "asked for an empty size");
  Bmp565Header h;
  if (!ReadBmp565Header(bytes, h)) Fail(name, "damaged or not an RGB565 bitmap");
  Picture stored(h.width, h.height);
  for (int y = 0; y < h.height; ++y) {
    // In a bottom-up file of height 4, picture row 0 is file row 3.
    const int fileRow = h.bottomUp ? h.height - 1 - y : y;
    const std::uint8_t* row = bytes.data() + h.pixelOffset + std::size_t{h.rowBytes} * fileRow;
    // Only the width * 2 bytes of pixels are copied; the row's padding is skipped.
    std::memcpy(&stored.pixels[static_cast<std::size_t>(y) * h.width], row,
                static_cast<std::size_t>(h.width) * 2);
  }
  // A picture already at the size asked for is returned without resampling.
  if (h.width == width && h.height == height) return stored;
  return Resample(stored, width, height);
}

namespace {

const ResourceView& Stored(const IResources& resources, std::string_view name) {
  const ResourceView* r = resources.Find(name);
  // A missing name and a resource of another kind fail separately, each with its own message.
  if (r == nullptr) Fail(name, "no such resource");
  if (r->kind != ResourceKind::Picture) Fail(name, "not a picture");
  return *r;
}

}  // namespace

Picture LoadPicture(const IResources& resources, std::string_view name, int width, int height) {
  return DecodePicture(name, Stored(resources, name).bytes, width, height);
}

// The size and the header are checked as LoadPicture would check them, but no pixels are read or
// scaled.
void CheckPicture(const IResources& resources, std::string_view name, int width, int height) {
  if (width <= 0 || height <= 0) Fail(name, "asked for an empty size");
  Bmp565Header h;
  if (!ReadBmp565Header(Stored(resources, name).bytes, h)) {
    Fail(name, "damaged or not an RGB565 bitmap");
  }
}

Picture Resample(const Picture& source, int width, int height) {
  Picture out(width, height);
  // Source pixels per output pixel: 2.0 when 800 columns become 400, 0.5 when 400 become 800.
  const double sx = static_cast<double>(source.width) / width;
  const double sy = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const double y0 = y * sy, y1 = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      const double x0 = x * sx, x1 = (x + 1) * sx;
      double r = 0, g = 0, b = 0, area = 0;
      // Output row y covers source rows from y0 to y1; each one overlapping is weighted by the
      // part it covers, and the bound stops at the source's last row.
      for (int iy = static_cast<int>(y0); iy < std::min(static_cast<double>(source.height), y1);
           ++iy) {
        const double wy = std::min<double>(iy + 1, y1) - std::max<double>(iy, y0);
        for (int ix = static_cast<int>(x0); ix < std::min(static_cast<double>(source.width), x1);
             ++ix) {
          const double wx = std::min<double>(ix + 1, x1) - std::max<double>(ix, x0);
          const std::uint16_t p = source.pixels[static_cast<std::size_t>(iy) * source.width + ix];
          const double a = wx * wy;
          // Channels are widened to 0..255 before averaging, so red and blue (5 bits) weigh the
          // same as green (6 bits).
          r += a * ((p >> 11) & 31) * 255.0 / 31;
          g += a * ((p >> 5) & 63) * 255.0 / 63;
          b += a * (p & 31) * 255.0 / 31;
          area += a;
        }
      }
      // The division by the covered area gives the weighted mean, and adding 0.5 rounds it before
      // PackRgb565 narrows it again.
      const auto channel = [area](double v) { return static_cast<unsigned>(v / area + 0.5); };
      out.pixels[static_cast<std::size_t>(y) * width + x] =
          PackRgb565(channel(r), channel(g), channel(b));
    }
  }
  return out;
}

}  // namespace velquara
