/*
 * Builds a PNG file by hand. The surface is widened from RGB565 to 8-bit RGB rows, wrapped in a
 * zlib stream of stored deflate blocks with an Adler-32 trailer, then framed as IHDR, IDAT and
 * IEND chunks after the signature and written to the file in one call.
 */
#include <cstdio>
#include <vector>

#include "platform/support/Bmp565.h"
#include "rules/ByteCodec.h"
#include "tools/replay/Png.h"

// The web build has no PNG library: the rows go into stored (uncompressed) deflate blocks,
// which every PNG reader takes. The pixels are the same as the desktop build's files.
namespace velquara {

namespace {

// Appends the value most significant byte first, as PNG lengths, sizes and CRCs require:
// 0x01020304 becomes 01 02 03 04.
void Big32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
  // The length counts only the body, while the CRC covers the four type bytes and the body, so
  // start is taken after the length is written.
  Big32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Big32(out, bytes::Crc32({out.data() + start, out.size() - start}));
}

}  // namespace

bool WritePng(const Surface& surface, const std::string& path) {
  // Each row: filter 0, then RGB.
  std::vector<std::uint8_t> raw;
  // One filter byte plus three bytes a pixel in every row: a surface 800 wide makes rows of 2401
  // bytes.
  raw.reserve(static_cast<std::size_t>(surface.height) * (1 + surface.width * 3));
  for (int y = 0; y < surface.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < surface.width; ++x) {
      const Rgb888 c = UnpackRgb565(surface.At(x, y));
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  // Two-byte zlib header for a deflate stream; its check bits make the pair a multiple of 31, as
  // zlib requires.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  // Adler-32 of the uncompressed rows, reduced modulo 65521 at every step so neither sum
  // overflows.
  for (std::uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  // Stored blocks hold at most 65535 bytes because their length field is 16 bits; an empty image
  // still gets one empty final block through the at == 0 case.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // Block header byte: bit 0 marks the final block, and the type bits stay 00 for a stored
    // block.
    z.push_back(at + n == raw.size() ? 1 : 0);
    // LEN little-endian, then its ones' complement NLEN: a full block writes ff ff 00 00.
    z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                       static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (raw.empty()) break;
  }
  // The zlib trailer is the Adler-32 value, b in the high half, written big-endian.
  Big32(z, b << 16 | a);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Big32(header, static_cast<std::uint32_t>(surface.width));
  Big32(header, static_cast<std::uint32_t>(surface.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  // The fclose result is checked too, since bytes still buffered can fail to reach the file only
  // when it is closed.
  const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && wrote;
}

}  // namespace velquara
