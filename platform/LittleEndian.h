#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velquara {

// Reading and writing the little-endian fields of the stored picture and sound files.
inline std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(b, at)) | static_cast<std::uint32_t>(ReadU16(b, at + 2))
                                                          << 16;
}

template <class Byte>
void Append(std::vector<Byte>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Byte>(v >> (8 * i)));
}

}  // namespace velquara
