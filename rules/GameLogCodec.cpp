#include "rules/GameLogCodec.h"

#include <algorithm>
#include <array>

#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/ReelStrip.h"
#include "rules/ByteCodec.h"
#include "rules/Keys.h"
#include "rules/RecordFrame.h"

namespace velquara {

namespace {

constexpr RecordFrame kFrame{{'V', 'Q', 'G', 'L'}, kGameLogVersion, kGameLogVersion};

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

// A spin's pay is what its stops are worth at the game's stakes, or less: 0 until the reels
// have stopped, and less when both meters were full.
bool PayHolds(const GameLog& l, const LoggedSpin& spin, bool free, std::uint8_t& pyramids) {
  if (!StopsOk(spin, true) || spin.pay < 0) return false;
  const RecalledSpin value = Revalue(l, spin, free);
  pyramids = value.value.pyramids;
  return spin.pay <= value.value.pay;
}

// Each free game was awarded by a trigger before it (fifteen a time; a game that re-triggers
// is not counted off), and together they paid what the total says; the ones past the list
// paid at most what as many spins can.
bool PaysHold(const GameLog& l) {
  std::uint8_t pyramids = 0;
  if (!PayHolds(l, l.game, false, pyramids)) return false;
  if (l.freeGames > kMostFreeGames || l.freePaid < 0 || l.freePaid > kMostCredit) return false;
  std::int64_t awarded = pyramids >= kTriggerPyramids ? kFreeGamesPerTrigger : 0;
  std::int64_t countedOff = 0;
  std::int64_t listedPaid = 0;
  for (std::size_t i = 0; i < kLoggedFreeGames; ++i) {
    const LoggedSpin& spin = l.free[i];
    if (i >= l.FreeGamesListed()) {
      if (!(spin == LoggedSpin{})) return false;
      continue;
    }
    if (countedOff >= awarded || !PayHolds(l, spin, true, pyramids)) return false;
    if (pyramids >= kTriggerPyramids) {
      awarded += kFreeGamesPerTrigger;
    } else {
      ++countedOff;
    }
    listedPaid += spin.pay;
  }
  if (l.freeGames > 0 && awarded == 0) return false;
  const std::int64_t unlisted = static_cast<std::int64_t>(l.freeGames - l.FreeGamesListed());
  const std::int64_t rest = l.freePaid - listedPaid;
  const std::int64_t restMost =
      unlisted * MostOneSpinPays(kFreeGameMultiplier * l.betPerLine, kFreeGameMultiplier * l.stake);
  if (rest < 0 || rest > restMost) return false;
  // Both meters hold what the game left, so it can come to no more than their tops.
  return l.creditBefore - l.stake + l.game.pay + l.freePaid <= kMostCredit;
}

// Each card is a guess from the table on a card of the pack, at stake what the card before
// left (the first, at most what the game paid), leaving the guess's multiple or nothing; no
// card follows a lost one. A closed gamble risked the first card's stake and returned the
// last card's outcome, or, taken before any card, returned what it risked.
bool GambleHolds(const GameLog& l) {
  if (l.cards > kLoggedCards || l.gambleRisked < 0 || l.gambleReturned < 0) return false;
  for (std::size_t i = 0; i < kLoggedCards; ++i) {
    const LoggedCard& c = l.gamble[i];
    if (i >= l.cards) {
      if (!(c == LoggedCard{})) return false;
      continue;
    }
    if (c.guess >= kGuessKeys.size() || c.card < 1 || c.card > 4 || c.before < 1) return false;
    if (i == 0 ? c.before > l.Won() : c.before != l.gamble[i - 1].after) return false;
    const GuessKey& guess = kGuessKeys[c.guess];
    const std::int64_t prize = std::int64_t{c.before} * guess.multiplier;
    const bool won = (guess.winningCards >> c.card & 1) != 0;
    if (c.after != (won ? prize : 0)) return false;
  }
  if (l.gambleRisked == 0) return l.gambleReturned == 0;  // not gambled, or not closed yet
  if (l.gambleRisked > l.Won()) return false;
  if (l.cards == 0) return l.gambleReturned == l.gambleRisked;
  return l.gambleRisked == l.gamble[0].before && l.gambleReturned == l.gamble[l.cards - 1].after;
}

}  // namespace

std::vector<std::uint8_t> EncodeGameLog(const GameLog& log) {
  std::vector<std::uint8_t> out;
  kFrame.Begin(out);
  bytes::Writer w(out);
  bytes::ForEachLogField(log, w, log.FreeGamesListed(),
                         std::min<std::size_t>(log.cards, kLoggedCards));
  RecordFrame::End(out);
  return out;
}

DecodeError DecodeGameLog(std::span<const std::uint8_t> in, GameLog& log) {
  std::uint16_t version = 0;
  if (const DecodeError e = kFrame.Open(in, version); e != DecodeError::None) return e;
  const std::size_t fixed = FieldBytes(0, 0);
  if (!RecordFrame::Holds(in, fixed)) return DecodeError::TooShort;
  // The fixed fields say how many free games and cards follow.
  GameLog decoded;
  bytes::Reader head(in.subspan(RecordFrame::kHeaderBytes, fixed));
  bytes::ForEachLogField(decoded, head, 0, 0);
  if (decoded.cards > kLoggedCards) return DecodeError::OutOfRange;
  std::span<const std::uint8_t> stored;
  if (const DecodeError e =
          RecordFrame::Fields(in, FieldBytes(decoded.FreeGamesListed(), decoded.cards), stored);
      e != DecodeError::None)
    return e;
  bytes::Reader fields(stored);
  bytes::ForEachLogField(decoded, fields, decoded.FreeGamesListed(), decoded.cards);
  if (!PlausibleLog(decoded)) return DecodeError::OutOfRange;
  log = decoded;
  return DecodeError::None;
}

bool PlausibleLog(const GameLog& l) {
  if (l.number == 0) return l == GameLog{};  // no game yet: nothing written
  // The stake first: every pay below is valued at it.
  if (l.time < 0 || l.time > kLatestTime || !IsPlayableLineCount(l.lines) ||
      !IsBetPerLine(l.betPerLine) || l.stake != l.lines * l.betPerLine ||
      l.creditBefore < l.stake || l.creditBefore > kMostCredit) {
    return false;
  }
  return PaysHold(l) && GambleHolds(l);
}

}  // namespace velquara
