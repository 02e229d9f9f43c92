/*
 * Encodes the player's settings into a "VQST" frame and decodes any version from 1 up to
 * kSettingsVersion. Stored holds each field at its stored width, and ForEachField names the fields
 * a version has in their stored order, so one list drives writing, sizing and reading. Decoding
 * opens the frame, checks the exact length and checksum for that version, reads the fields, then
 * rejects any out-of-range value before the output is touched.
 */
#include "rules/Settings.h"

#include <algorithm>
#include <array>

#include "rules/ByteCodec.h"
#include "rules/Keys.h"
#include "rules/RecordFrame.h"
#include "rules/Records.h"

namespace velquara {

namespace {

constexpr RecordFrame kFrame{{'V', 'Q', 'S', 'T'}, 1, kSettingsVersion};
// A window larger than any screen is a damaged record, not a choice.
constexpr int kLargestSide = 1 << 15;

// The stored form of each field; bools as bytes, sizes as 32 bits.
struct Stored {
  std::uint8_t reelSpeed, fullScreen, volume, muted;
  std::int32_t width, height;
  // These defaults stand for a record from a version that lacked the field: a version 1 record
  // decodes with 10 autoplay games, a limit of 0 and no time played.
  std::uint16_t autoplayGames = 10;
  std::int64_t autoplayLimit = 0;
  std::uint32_t secondsPlayed = 0;
};

// The fields a version wrote, in its order: each version only adds at the end.
template <class S, class Visit>
void ForEachField(S& s, std::uint16_t version, Visit&& v) {
  // The stored order comes from here, not from Stored's member order: width and height come before
  // volume and muted.
  v(s.reelSpeed), v(s.fullScreen), v(s.width), v(s.height), v(s.volume), v(s.muted);
  if (version >= 2) v(s.autoplayGames), v(s.autoplayLimit);
  if (version >= 3) v(s.secondsPlayed);
}

// Sized by visiting the same fields the reader will, so the length expected always matches what
// ForEachField reads for that version.
std::size_t PayloadBytes(std::uint16_t version) {
  bytes::Sizer sizer;
  Stored s{};
  ForEachField(s, version, sizer);
  return sizer.bytes;
}

template <std::size_t N>
bool OneOf(const std::array<AutoplayChoice, N>& choices, std::int64_t value) {
  return std::any_of(choices.begin(), choices.end(),
                     [value](const AutoplayChoice& c) { return c.value == value; });
}

}  // namespace

std::vector<std::uint8_t> EncodeSettings(const Settings& in) {
  const Stored s{in.reelSpeed,     static_cast<std::uint8_t>(in.window.fullScreen),
                 in.volume,        static_cast<std::uint8_t>(in.muted),
                 in.window.width,  in.window.height,
                 in.autoplayGames, in.autoplayLimit,
                 in.secondsPlayed};
  std::vector<std::uint8_t> out;
  // Records are always written at the newest version, matching the fields visited below.
  kFrame.Begin(out);
  bytes::Writer w(out);
  ForEachField(s, kSettingsVersion, w);
  RecordFrame::End(out);
  return out;
}

DecodeError DecodeSettings(std::span<const std::uint8_t> in, Settings& out) {
  std::uint16_t version = 0;
  std::span<const std::uint8_t> stored;
  if (const DecodeError e = kFrame.Open(in, version); e != DecodeError::None) return e;
  if (const DecodeError e = RecordFrame::Fields(in, PayloadBytes(version), stored);
      e != DecodeError::None)
    return e;
  Stored s{};
  bytes::Reader fields(stored);
  ForEachField(s, version, fields);
  // Width and height are either both 0 or both within 1 to 32768.
  const bool size = s.width >= 0 && s.height >= 0 && s.width <= kLargestSide &&
                    s.height <= kLargestSide && (s.width == 0) == (s.height == 0);
  // Reel speed 1 to 120, the flags 0 or 1, volume a multiple of ten up to 100, and the autoplay
  // values must be among the panel's keys.
  if (s.reelSpeed < 1 || s.reelSpeed > 120 || s.fullScreen > 1 || s.muted > 1 || s.volume > 100 ||
      s.volume % 10 != 0 || !size || !OneOf(kAutoplayGameKeys, s.autoplayGames) ||
      !OneOf(kAutoplayLimitKeys, s.autoplayLimit) || s.secondsPlayed > kMostSecondsPlayed) {
    return DecodeError::OutOfRange;
  }
  // Reached only after every check passes, so a failed decode leaves `out` as it was.
  out = Settings{s.reelSpeed,     WindowMode{s.fullScreen != 0, s.width, s.height},
                 s.volume,        s.muted != 0,
                 s.autoplayGames, s.autoplayLimit,
                 s.secondsPlayed};
  return DecodeError::None;
}

}  // namespace velquara
