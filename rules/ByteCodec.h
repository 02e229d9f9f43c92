/*
 * Writer appends each field to a byte vector lowest byte first, Reader takes the same fields back
 * out of a span in the same order, and Sizer adds up how many bytes those fields would take, so
 * one field list such as ForEachLogField drives all three and keeps them in step. Enums travel as
 * their underlying integer, integers byte by byte, a LineHitTable as its bytes and any other field
 * as its `items`. Crc32 is a table-driven CRC-32 over a finished byte run.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "evaluation/LineHits.h"
#include "rules/GameLog.h"

// The little-endian field writer, reader and sizer the game's stored forms share, and the
// checksum that closes each of them. Private to the codecs.
namespace velquara::bytes {

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  // The branch is chosen at compile time from the field's type; the last branch takes any other
  // type to have an `items` range of integers, and will not compile for one that lacks it.
  template <class T>
  void operator()(const T& field) {
    if constexpr (std::is_enum_v<T>) {
      Scalar(static_cast<std::underlying_type_t<T>>(field));
    } else if constexpr (std::is_integral_v<T>) {
      Scalar(field);
    } else if constexpr (std::is_same_v<T, LineHitTable>) {
      for (auto b : field.bytes) Scalar(b);
    } else {
      for (auto item : field.items) Scalar(item);
    }
  }
  template <class T>
  void Scalar(T v) {
    // Going through the unsigned type makes the right shift of a negative value defined; byte i
    // holds bits 8i to 8i+7, so an int16 of 0x1234 is written as 0x34 then 0x12.
    const auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  template <class T>
  void operator()(T& field) {
    if constexpr (std::is_enum_v<T>) {
      field = static_cast<T>(Scalar<std::underlying_type_t<T>>());
    } else if constexpr (std::is_integral_v<T>) {
      field = Scalar<T>();
    } else if constexpr (std::is_same_v<T, LineHitTable>) {
      for (auto& b : field.bytes) b = Scalar<std::uint8_t>();
    } else {
      // `item` is a reference, so decltype gives a reference type; removing it leaves the item's
      // own type for Scalar.
      for (auto& item : field.items) item = Scalar<std::remove_reference_t<decltype(item)>>();
    }
  }
  // The count of bytes read so far, which a caller can hold against the span's size once a field
  // list has been read.
  std::size_t At() const { return at_; }
  // The caller has checked the length; reading past it is a fault of the field list.
  template <class T>
  T Scalar() {
    // Each byte is widened to the unsigned type before its shift, so for a 64-bit field a shift by
    // 56 happens in 64 bits rather than in a promoted int. The first byte lands lowest, mirroring
    // Writer::Scalar, and the final cast restores a negative value.
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      u = static_cast<std::make_unsigned_t<T>>(u | static_cast<std::make_unsigned_t<T>>(in_[at_++])
                                                       << (8 * i));
    return static_cast<T>(u);
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
};

class Sizer {
 public:
  template <class T>
  void operator()(const T& field) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      // Fixed sizes depend only on the type, while table and item counts come from the field
      // itself, so sizing a log needs the same freeListed and cards counts as writing it.
      bytes += sizeof(T);
    } else if constexpr (std::is_same_v<T, LineHitTable>) {
      bytes += field.bytes.size();
    } else {
      bytes += sizeof(field.items[0]) * field.items.size();
    }
  }
  std::size_t bytes = 0;
};

// Built at compile time: entry n is n after eight reflected shift-and-xor steps, which lets Crc32
// take one whole byte per step.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}();

inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  // The register starts at all ones and is inverted at the end, so leading zero bytes still change
  // the result.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// A game's log: its fixed fields, then `freeListed` free games and `cards` cards. The state
// stores every slot; the history only those in use.
template <class Log, class Visit>
void ForEachLogField(Log& l, Visit&& v, std::size_t freeListed, std::size_t cards) {
  // This order is the stored form itself; moving or adding a field changes every stored log and
  // its checksum.
  v(l.number), v(l.time), v(l.lines), v(l.betPerLine), v(l.stake), v(l.creditBefore);
  v(l.game.stops), v(l.game.pay), v(l.freeGames), v(l.freePaid), v(l.cards);
  v(l.gambleRisked), v(l.gambleReturned);
  // Only the first freeListed free games and the first cards cards are visited; each count must
  // stay within kLoggedFreeGames and kLoggedCards, the arrays' sizes.
  for (std::size_t i = 0; i < freeListed; ++i) v(l.free[i].stops), v(l.free[i].pay);
  for (std::size_t i = 0; i < cards; ++i) {
    v(l.gamble[i].guess), v(l.gamble[i].card), v(l.gamble[i].before), v(l.gamble[i].after);
  }
}

}  // namespace velquara::bytes
