/*
 * Turns a GameLog into bytes and back. The bytes are the magic, a 16-bit version, the fields in
 * the order ForEachLogField walks them (only the free games and cards in use), then a CRC-32 of
 * everything before it. Decoding checks in stages so that each step reads only bytes already known
 * to be there: header, version, the fixed part that gives the counts, the exact length, the CRC,
 * then the full read and PlausibleLog.
 */
#include "game/GameLogCodec.h"

#include <algorithm>
#include <array>

#include "evaluation/Evaluate.h"
#include "evaluation/ReelStrip.h"
#include "game/ByteCodec.h"
#include "game/Keys.h"

namespace velquara {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'V', 'Q', 'G', 'L'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 2;
constexpr std::size_t kCrcBytes = 4;

// Sizes by walking the same fields with a Sizer, so the size follows whatever the writer writes;
// with 0 and 0 it gives the fixed part.
std::size_t FieldBytes(std::size_t freeListed, std::size_t cards) {
  bytes::Sizer sizer;
  GameLog log;
  bytes::ForEachLogField(log, sizer, freeListed, cards);
  return sizer.bytes;
}

bool StopsOk(const LoggedSpin& spin, bool drawn) {
  return std::all_of(spin.stops.items.begin(), spin.stops.items.end(), [drawn](auto stop) {
    return drawn ? stop >= 1 && stop <= kStripLength : stop == 0;
  });
}

}  // namespace

std::vector<std::uint8_t> EncodeGameLog(const GameLog& log) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  bytes::Writer w(out);
  w.Scalar(kGameLogVersion);
  // The counts are capped: 100 free games write 60 spins, and a card count above five writes five
  // cards.
  bytes::ForEachLogField(log, w, log.FreeGamesListed(),
                         std::min<std::size_t>(log.cards, kLoggedCards));
  w.Scalar(bytes::Crc32(out));
  return out;
}

DecodeError DecodeGameLog(std::span<const std::uint8_t> in, GameLog& log) {
  const std::size_t fixed = kHeaderBytes + FieldBytes(0, 0);
  if (in.size() < kHeaderBytes) return DecodeError::TooShort;
  if (!std::equal(kMagic.begin(), kMagic.end(), in.begin())) return DecodeError::NotAState;
  bytes::Reader header(in.subspan(kMagic.size(), 2));
  if (header.Scalar<std::uint16_t>() != kGameLogVersion) return DecodeError::OtherVersion;
  // The version is checked before the full size, so a shorter log of another version reports
  // OtherVersion.
  if (in.size() < fixed + kCrcBytes) return DecodeError::TooShort;
  // The fixed fields say how many free games and cards follow.
  GameLog decoded;
  bytes::Reader head(in.subspan(kHeaderBytes, fixed - kHeaderBytes));
  bytes::ForEachLogField(decoded, head, 0, 0);
  if (decoded.cards > kLoggedCards) return DecodeError::OutOfRange;
  const std::size_t whole =
      kHeaderBytes + FieldBytes(decoded.FreeGamesListed(), decoded.cards) + kCrcBytes;
  if (in.size() < whole) return DecodeError::TooShort;
  // The length must match exactly, with FreeGamesListed capping the free games counted here at 60.
  if (in.size() > whole) return DecodeError::TooLong;
  bytes::Reader crc(in.subspan(whole - kCrcBytes));
  if (crc.Scalar<std::uint32_t>() != bytes::Crc32(in.first(whole - kCrcBytes)))
    return DecodeError::Corrupt;
  bytes::Reader fields(in.subspan(kHeaderBytes, whole - kHeaderBytes - kCrcBytes));
  bytes::ForEachLogField(decoded, fields, decoded.FreeGamesListed(), decoded.cards);
  if (!PlausibleLog(decoded)) return DecodeError::OutOfRange;
  // The caller's log is written only here, after every check has passed.
  log = decoded;
  return DecodeError::None;
}

bool PlausibleLog(const GameLog& l) {
  if (l.number == 0) return l == GameLog{};  // no game yet: nothing written
  const bool stake = IsPlayableLineCount(l.lines) && l.betPerLine >= 1 && l.stake >= 1 &&
                     l.creditBefore >= l.stake && l.time >= 0;
  bool spins = StopsOk(l.game, true) && l.game.pay >= 0 && l.freePaid >= 0;
  // Slots past the listed free games must hold all-zero stops.
  for (std::size_t i = 0; i < kLoggedFreeGames; ++i) {
    spins = spins && StopsOk(l.free[i], i < l.FreeGamesListed()) && l.free[i].pay >= 0;
  }
  bool gamble = l.cards <= kLoggedCards && l.gambleRisked >= 0 && l.gambleReturned >= 0;
  for (std::size_t i = 0; gamble && i < kLoggedCards; ++i) {
    const LoggedCard& c = l.gamble[i];
    gamble = i < l.cards ? c.guess < kGuessKeys.size() && c.card >= 1 && c.card <= 4 &&
                               c.before >= 0 && c.after >= 0
                         : c == LoggedCard{};
  }
  return stake && spins && gamble;
}

}  // namespace velquara
