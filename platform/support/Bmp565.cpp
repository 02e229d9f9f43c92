/*
 * Reads and writes the 16-bit BI_BITFIELDS BMP files that hold pictures in RGB565.
 * ReadBmp565Header accepts only one plane, 16 bits and compression 3 with exactly the 565 masks,
 * and proves that every pixel row lies inside the bytes. WriteBmp565 writes that same layout, a
 * 40-byte info header followed by the masks with the top row first, so its output passes the
 * reader.
 */
#include "platform/support/Bmp565.h"

#include <cstring>

#include "platform/LittleEndian.h"

namespace velquara {

namespace {

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kMasks = 12;  // red, green and blue bit fields follow the info header
// BMP's compression value for pixels described by bit masks.
constexpr std::uint32_t kBitFields = 3;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Append(out, v, 4);
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  Append(out, v, 2);
}

}  // namespace

bool ReadBmp565Header(std::span<const std::uint8_t> b, Bmp565Header& h) {
  // 14 + 40 = 54 bytes is the smallest file that holds both headers.
  if (b.size() < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t infoSize = ReadU32(b, 14);
  // A larger info header is accepted, since its fields up to byte 54 stand where the 40-byte one
  // has them.
  if (infoSize < kInfoHeader) return false;
  const auto width = static_cast<std::int32_t>(ReadU32(b, 18));
  const auto height = static_cast<std::int32_t>(ReadU32(b, 22));
  // Offsets 26, 28 and 30 hold the plane count, the bits per pixel and the compression.
  if (ReadU16(b, 26) != 1 || ReadU16(b, 28) != 16 || ReadU32(b, 30) != kBitFields) return false;
  // A negative height marks a file stored top row first; both sides are limited to 16384 pixels.
  if (width <= 0 || width > 16384 || height == 0 || height < -16384 || height > 16384) {
    return false;
  }
  // The masks follow the info header (or lie inside a larger one).
  const std::size_t masksAt = kFileHeader + kInfoHeader;
  if (b.size() < masksAt + kMasks) return false;
  if (ReadU32(b, masksAt) != 0xF800 || ReadU32(b, masksAt + 4) != 0x07E0 ||
      ReadU32(b, masksAt + 8) != 0x001F) {
    return false;
  }
  h.width = width;
  h.bottomUp = height > 0;
  h.height = height > 0 ? height : -height;
  h.pixelOffset = ReadU32(b, 10);
  // Each row is padded to a multiple of 4 bytes: a width of 3 gives 6 bytes, and (6 + 3) & ~3 = 8.
  h.rowBytes = (static_cast<std::uint32_t>(width) * 2 + 3) & ~3u;
  // The sum is taken in 64 bits so that a huge pixel offset cannot wrap past the size check.
  const std::uint64_t end = std::uint64_t{h.pixelOffset} + std::uint64_t{h.rowBytes} * h.height;
  // Pixels may not start inside the headers or the masks, and the last row must end within the
  // bytes.
  return h.pixelOffset >= masksAt + kMasks && end <= b.size();
}

std::vector<std::uint8_t> WriteBmp565(int width, int height,
                                      std::span<const std::uint16_t> pixels) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 2 + 3) & ~3u;
  // 14 + 40 + 12 = 66: the pixels follow directly after the masks.
  const std::uint32_t offset = kFileHeader + kInfoHeader + kMasks;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeader);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(-height));  // top row first
  Put16(out, 1);
  Put16(out, 16);
  Put32(out, kBitFields);
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0xF800);
  Put32(out, 0x07E0);
  Put32(out, 0x001F);
  for (int y = 0; y < height; ++y) {
    // `pixels` needs width * height entries, top row first, one row after another.
    for (int x = 0; x < width; ++x) Put16(out, pixels[static_cast<std::size_t>(y * width + x)]);
    // The padding for the row: a width of 3 writes 6 bytes of pixels and then two zero bytes to
    // reach 8.
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 2; pad < rowBytes; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace velquara
