/*
 * Turns a GameState into a framed byte record and back, and checks a decoded state against the
 * values the rules can give it. ForEachField is the one ordered walk over the fields. Encoding
 * runs it with a Writer between the frame's Begin and End. Sizing runs it with a Sizer over a
 * default state to learn a version's payload length. Decoding opens the frame, takes that
 * version's stored fields and runs the walk with a Reader into a fresh state, which reaches the
 * caller only once Plausible accepts it, so a refused record leaves the caller's state as it was.
 */
#include "rules/StateCodec.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/ReelStrip.h"
#include "rules/ByteCodec.h"
#include "rules/GameLogCodec.h"
#include "rules/Keys.h"
#include "rules/RecordFrame.h"

namespace velquara {

namespace {

// The frame carries the four-letter tag and the range of versions, oldest to current, that
// DecodeState is given to read; Open reports the stored version, which then chooses the field
// list.
constexpr RecordFrame kFrame{{'V', 'Q', 'G', 'S'}, kOldestStateVersion, kStateVersion};

using bytes::Reader;
using bytes::Sizer;
using bytes::Writer;

// Every field of the state, in the stored order. Encoding and decoding both walk this one
// list, so they cannot disagree; a new field goes at the end, read from its version on, and
// an older encoding leaves it at its default.
template <class State, class Visit>
void ForEachField(State& s, Visit&& v, std::uint16_t version = kStateVersion) {
  v(s.Credits), v(s.Win), v(s.WinShown), v(s.GambleWin), v(s.TotalBet), v(s.BetPerLine);
  v(s.LinesPlayed), v(s.LeftLampIndex), v(s.RightLampIndex);
  v(s.ReelPos), v(s.ReelSpeed), v(s.ReelState), v(s.ReelRand), v(s.ReelStop), v(s.ReelSlow);
  v(s.RunningLoop);
  // From version 3 the count is visited at its own width.
  if (version >= 3) {
    v(s.FreeGames);
  } else {
    // Kept in 16 bits before version 3.
    auto narrow = static_cast<std::int16_t>(s.FreeGames);
    v(narrow);
    if constexpr (!std::is_const_v<State>) s.FreeGames = narrow;
  }
  v(s.FeatureTriggered), v(s.FeatureActive), v(s.FeatureReelsReady);
  v(s.FeatureLineStake), v(s.FeatureTotalStake);
  v(s.GambleAllowed), v(s.GambleShown), v(s.ReelsShown), v(s.CardShowCount), v(s.GambleDraw);
  v(s.CardShown), v(s.CardHistory), v(s.CardShowTime);
  v(s.MenuShown), v(s.PayTableShown), v(s.ReelSpeedShown), v(s.AboutShown), v(s.PaylinesShown);
  v(s.SplashShown), v(s.SplashTime), v(s.CardShowTimerOn), v(s.SplashTimerOn);
  v(s.LineHits), v(s.TutAnimOn), v(s.TutAnimY), v(s.PyramidSeen), v(s.PyrAnimY), v(s.PyrAnimOn);
  v(s.PyramidCount), v(s.LastLineStake), v(s.LastTotalStake);
  v(s.LastRefusal), v(s.RefusalCount), v(s.FeatureWon), v(s.FeatureTotalShown);
  v(s.Meters.creditIn), v(s.Meters.staked), v(s.Meters.won), v(s.Meters.gambleRisked);
  v(s.Meters.gambleReturned), v(s.Meters.games), v(s.Meters.freeGames), v(s.Meters.gambles);
  // A version 1 record ends after the meters, so the log and recall fields keep the values a
  // default-built state gives them.
  if (version < 2) return;
  // The log's fields are walked by the log codec's own list, sized by the counts of free games and
  // cards it keeps.
  bytes::ForEachLogField(s.Log, v, kLoggedFreeGames, kLoggedCards);
  v(s.RecallShown), v(s.RecallGame), v(s.RecallSpin);
  // A version 2 record ends before the carried win, which keeps its default.
  if (version < 3) return;
  v(s.WinCarried);
}

// The Sizer adds up the width of each field visited, so the result depends only on the version's
// field list and not on the values; a default state is therefore enough.
std::size_t PayloadBytes(std::uint16_t version) {
  Sizer sizer;
  const GameState s;
  ForEachField(s, sizer, version);
  return sizer.bytes;
}

// Only the two flag values pass; any other integer stored in a flag is refused.
bool IsFlag(Flag f) {
  return f == kTrue || f == kFalse;
}

// True when every element of the wrapper's items passes ok; an empty container passes.
template <class A, class Pred>
bool All(const A& items, Pred ok) {
  return std::all_of(items.items.begin(), items.items.end(), ok);
}

// Each reel's stop and settling point are its drawn stop's (none before the first draw), and a
// settling reel is between them on their step: it comes to rest on its stop.
bool SettlesOnItsStops(const GameState& s) {
  // Reels are numbered 1 to 5. A draw of d needs ReelStop = d·kSymbolHeight and ReelSlow = that
  // minus kSettleDistance; a draw of 0 (no draw yet) needs both to be 0.
  for (int k = 1; k <= 5; ++k) {
    const int stop = kSymbolHeight * s.ReelRand(k);
    const int slow = s.ReelRand(k) == 0 ? 0 : stop - kSettleDistance;
    if (s.ReelStop(k) != stop || s.ReelSlow(k) != slow) return false;
    const int pos = s.ReelPos(k);
    // A reel whose state is its number plus one must sit in [slow, stop] and a whole number of
    // kSettleSteps short of stop, so stepping by kSettleStep lands exactly on the stop and never
    // passes it.
    if (s.ReelState(k) == k + 1 && (pos < slow || pos > stop || (stop - pos) % kSettleStep != 0))
      return false;
  }
  return true;
}

}  // namespace

// Every field is written at kStateVersion, so an encoding always has the newest layout, whatever
// version the state was decoded from.
void EncodeState(const GameState& state, std::vector<std::uint8_t>& out) {
  kFrame.Begin(out);
  Writer w(out);
  ForEachField(state, w);
  RecordFrame::End(out);
}

std::vector<std::uint8_t> EncodeState(const GameState& state) {
  std::vector<std::uint8_t> out;
  EncodeState(state, out);
  return out;
}

// Checks in this order: the frame and its version, then the stored fields against PayloadBytes for
// that version, then a decode into a scratch state, then Plausible. The first failure returns its
// error and leaves `state` untouched.
DecodeError DecodeState(std::span<const std::uint8_t> bytes, GameState& state) {
  std::uint16_t version = 0;
  std::span<const std::uint8_t> stored;
  if (const DecodeError e = kFrame.Open(bytes, version); e != DecodeError::None) return e;
  if (const DecodeError e = RecordFrame::Fields(bytes, PayloadBytes(version), stored);
      e != DecodeError::None)
    return e;
  // A fresh state means a version 1 or 2 record leaves its later fields at their defaults, not at
  // whatever `state` held.
  GameState decoded;
  Reader fields(stored);
  ForEachField(decoded, fields, version);
  if (!Plausible(decoded)) return DecodeError::OutOfRange;
  state = decoded;
  return DecodeError::None;
}

// A value outside the listed enumerators falls through the switch to the generic text.
const char* DescribeDecodeError(DecodeError error) {
  switch (error) {
    case DecodeError::None: return "no error";
    case DecodeError::TooShort: return "too short";
    case DecodeError::TooLong: return "too long";
    case DecodeError::NotAState: return "not a saved game";
    case DecodeError::OtherVersion: return "saved by another version";
    case DecodeError::Corrupt: return "damaged (checksum)";
    case DecodeError::OutOfRange: return "holds a value out of range";
  }
  return "unknown error";
}

// Each group of checks is computed on its own, and the state passes only when every group holds.
bool Plausible(const GameState& s) {
  // Each array element is cast to Flag, so the same check applies whatever element type the array
  // stores.
  const auto flag = [](auto v) { return IsFlag(static_cast<Flag>(v)); };
  const bool flags = IsFlag(s.FeatureTriggered) && IsFlag(s.FeatureActive) &&
                     IsFlag(s.GambleAllowed) && IsFlag(s.GambleShown) && IsFlag(s.ReelsShown) &&
                     IsFlag(s.MenuShown) && IsFlag(s.PayTableShown) && IsFlag(s.ReelSpeedShown) &&
                     IsFlag(s.AboutShown) && IsFlag(s.PaylinesShown) && IsFlag(s.SplashShown) &&
                     IsFlag(s.CardShowTimerOn) && IsFlag(s.SplashTimerOn) &&
                     IsFlag(s.FeatureTotalShown) && All(s.TutAnimOn, flag) &&
                     All(s.PyramidSeen, flag) && All(s.PyrAnimOn, flag);
  // While the gamble is open its prize fits on the win meter above the carried win, as the
  // guess makes sure: closing it adds the two.
  const bool money = s.Credits >= 0 && s.Win >= 0 && s.WinCarried >= 0 && s.WinCarried <= s.Win &&
                     s.WinShown >= 0 && s.GambleWin >= 0 && s.FeatureWon >= 0 &&
                     (!s.GambleShown || s.GambleWin <= kMeterMax - s.WinCarried) &&
                     s.LastLineStake >= 0 &&
                     s.LastLineStake <= kFreeGameMultiplier * kMostBetPerLine &&
                     s.LastTotalStake >= 0 && s.LastTotalStake <= kFreeGameMultiplier * kMostStake;
  // Refusals are ordered, and MetersFull is the last accepted value.
  const bool told = s.LastRefusal <= Refusal::MetersFull;
  // The bet key sets the stake to one line's, a play key to all of its lines'.
  const bool stake = IsBetPerLine(s.BetPerLine) && IsStake(s.TotalBet, s.BetPerLine) &&
                     (s.LinesPlayed == 0 || IsPlayableLineCount(s.LinesPlayed)) &&
                     s.LeftLampIndex <= 6 && s.RightLampIndex <= 4;
  // Positions run from 0 up to, but not including, one symbol height times kStripLength + 1; draws
  // run from 0 (none) to kStripLength; reel states run from 0 to 8; the frame loop is no later
  // than FrameLoop::Feature.
  const bool reels =
      All(s.ReelPos, [](auto p) { return p >= 0 && p < kSymbolHeight * (kStripLength + 1); }) &&
      s.ReelSpeed >= 1 && s.ReelSpeed <= 120 &&
      All(s.ReelState, [](auto v) { return v >= 0 && v <= 8; }) &&
      All(s.ReelRand, [](auto v) { return v >= 0 && v <= kStripLength; }) && SettlesOnItsStops(s) &&
      static_cast<int>(s.RunningLoop) <= static_cast<int>(FrameLoop::Feature);
  // A free game's stakes may reach kFreeGameMultiplier times the largest paid stakes, the same
  // bound the money group puts on the last stakes.
  const bool feature = s.FreeGames >= 0 && s.FeatureReelsReady <= 1 && s.FeatureLineStake >= 0 &&
                       s.FeatureLineStake <= kFreeGameMultiplier * kMostBetPerLine &&
                       s.FeatureTotalStake >= 0 &&
                       s.FeatureTotalStake <= kFreeGameMultiplier * kMostStake;
  // Both timestamps lie between 0 and kLatestTime.
  const bool times = s.CardShowTime >= 0 && s.CardShowTime <= kLatestTime && s.SplashTime >= 0 &&
                     s.SplashTime <= kLatestTime;
  const bool gamble = s.CardShowCount <= 5 && s.CardShown <= 4 && s.GambleDraw >= 0 &&
                      s.GambleDraw <= 4 && All(s.CardHistory, [](auto c) { return c <= 3; });
  // Every byte of the line hits, and the pyramid count, is at most 5.
  const bool scan = std::all_of(s.LineHits.bytes.begin(), s.LineHits.bytes.end(),
                                [](auto r) { return r <= 5; }) &&
                    s.PyramidCount <= 5;
  // RecallGame stays strictly below kRecalledGames, while RecallSpin may equal kLoggedFreeGames.
  const bool recall =
      IsFlag(s.RecallShown) && s.RecallGame < kRecalledGames && s.RecallSpin <= kLoggedFreeGames;
  // The log is the last game staked, under the games meter's count.
  const bool log = PlausibleLog(s.Log) && (s.Log.number == 0 || s.Log.number == s.Meters.games);
  return flags && money && told && stake && reels && feature && times && gamble && scan && recall &&
         log;
}

}  // namespace velquara
