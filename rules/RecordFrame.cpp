/*
 * Writes and checks the frame shared by stored records. Begin clears the buffer and writes the
 * magic and the newest version, the caller appends its fields, and End appends a CRC-32 of every
 * byte so far. Reading runs the other way: Open checks the magic and the version range so the
 * caller can size that version's fields, then Fields checks the exact length and the checksum
 * before handing back the field bytes.
 */
#include "rules/RecordFrame.h"

#include <algorithm>

#include "rules/ByteCodec.h"

namespace velquara {

void RecordFrame::Begin(std::vector<std::uint8_t>& out) const {
  out.assign(magic.begin(), magic.end());
  bytes::Writer(out).Scalar(newest);
}

void RecordFrame::End(std::vector<std::uint8_t>& out) {
  bytes::Writer(out).Scalar(bytes::Crc32(out));
}

DecodeError RecordFrame::Open(std::span<const std::uint8_t> in, std::uint16_t& version) const {
  if (in.size() < kHeaderBytes) return DecodeError::TooShort;
  if (!std::equal(magic.begin(), magic.end(), in.begin())) return DecodeError::NotAState;
  bytes::Reader header(in.subspan(magic.size(), 2));
  const auto read = header.Scalar<std::uint16_t>();
  if (read < oldest || read > newest) return DecodeError::OtherVersion;
  version = read;
  return DecodeError::None;
}

bool RecordFrame::Holds(std::span<const std::uint8_t> in, std::size_t fieldBytes) {
  return in.size() >= kHeaderBytes + fieldBytes + kCrcBytes;
}

DecodeError RecordFrame::Fields(std::span<const std::uint8_t> in, std::size_t fieldBytes,
                                std::span<const std::uint8_t>& fields) {
  const std::size_t whole = kHeaderBytes + fieldBytes + kCrcBytes;
  if (in.size() < whole) return DecodeError::TooShort;
  // Any other length means a different version or a damaged record; the checksum below also covers
  // the header.
  if (in.size() > whole) return DecodeError::TooLong;
  bytes::Reader crc(in.subspan(whole - kCrcBytes));
  if (crc.Scalar<std::uint32_t>() != bytes::Crc32(in.first(whole - kCrcBytes)))
    return DecodeError::Corrupt;
  fields = in.subspan(kHeaderBytes, fieldBytes);
  return DecodeError::None;
}

}  // namespace velquara
