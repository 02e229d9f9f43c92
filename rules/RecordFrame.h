#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velquara {

// Why stored bytes did not decode.
enum class DecodeError : std::uint8_t {
  None,
  TooShort,      // shorter than its version's encoding
  TooLong,       // longer than its version's encoding
  NotAState,     // the magic is missing
  OtherVersion,  // written by a version of the encoding this game does not read
  Corrupt,       // the checksum does not match
  OutOfRange,    // well formed, but a field holds a value the game never gives it
};

// The frame every stored record of the game shares: four bytes of magic naming the kind of
// record, a 16-bit version, the fields, and a CRC-32 of everything before it. The versions
// between `oldest` and `newest` decode; records are written at `newest`.
struct RecordFrame {
  std::array<std::uint8_t, 4> magic;
  std::uint16_t oldest, newest;

  static constexpr std::size_t kHeaderBytes = 4 + 2;
  static constexpr std::size_t kCrcBytes = 4;

  // Starts `out` afresh with the header, at the newest version; the fields follow.
  void Begin(std::vector<std::uint8_t>& out) const;
  // Closes the record with the checksum of everything written.
  static void End(std::vector<std::uint8_t>& out);

  // The version of a record whose magic and version are this frame's.
  DecodeError Open(std::span<const std::uint8_t> in, std::uint16_t& version) const;
  // Whether `in` holds at least `fieldBytes` of fields besides the header and the checksum.
  static bool Holds(std::span<const std::uint8_t> in, std::size_t fieldBytes);
  // The fields of an opened record exactly `fieldBytes` long whose checksum holds.
  static DecodeError Fields(std::span<const std::uint8_t> in, std::size_t fieldBytes,
                            std::span<const std::uint8_t>& fields);
};

}  // namespace velquara
