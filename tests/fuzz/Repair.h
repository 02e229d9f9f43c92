#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/ByteCodec.h"

// The stored forms close with a CRC-32 of what comes before it. A mutated input would almost
// never carry the right one, and the fuzzer would see nothing past the checksum; so the last
// four bytes are made the checksum of the rest, which leaves a real encoding as it is.
namespace velquara::fuzz {

inline std::vector<std::uint8_t> WithChecksum(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (bytes.size() < 4) return bytes;
  const std::uint32_t crc = bytes::Crc32(std::span(bytes).first(bytes.size() - 4));
  for (std::size_t i = 0; i < 4; ++i)
    bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  return bytes;
}

inline void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace velquara::fuzz
