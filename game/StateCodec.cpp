/*
 * Turns a GameState into a byte record and back. A record holds four marker bytes, a two-byte
 * version, every field least significant byte first, and then a checksum over all the bytes before
 * it. Encoding and decoding walk the same field list through Writer and Reader, and Sizer walks it
 * to fix the record's length. Decoding checks the record in order: length, marker, version, exact
 * size, checksum, and finally Plausible. The caller's state is written only when every check
 * passes.
 */
#include "game/StateCodec.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "evaluation/Evaluate.h"
#include "evaluation/ReelStrip.h"

namespace velquara {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'V', 'Q', 'G', 'S'};

// Every field of the state, in the stored order. Encoding and decoding both walk this one
// list, so they cannot disagree; a new field goes at the end with a new version.
template <class State, class Visit>
void ForEachField(State& s, Visit&& v) {
  v(s.Credits), v(s.Win), v(s.WinShown), v(s.GambleWin), v(s.TotalBet), v(s.BetPerLine);
  v(s.LinesPlayed), v(s.LeftLampIndex), v(s.RightLampIndex);
  v(s.ReelPos), v(s.ReelSpeed), v(s.ReelState), v(s.ReelRand), v(s.ReelStop), v(s.ReelSlow);
  v(s.RunningLoop);
  v(s.FreeGames), v(s.FeatureTriggered), v(s.FeatureActive), v(s.FeatureReelsReady);
  v(s.FeatureLineStake), v(s.FeatureTotalStake);
  v(s.GambleAllowed), v(s.GambleShown), v(s.ReelsShown), v(s.CardShowCount), v(s.GambleDraw);
  v(s.CardShown), v(s.CardHistory), v(s.CardShowTime);
  v(s.MenuShown), v(s.PayTableShown), v(s.ReelSpeedShown), v(s.AboutShown), v(s.PaylinesShown);
  v(s.SplashShown), v(s.SplashTime), v(s.CardShowTimerOn), v(s.SplashTimerOn);
  v(s.LineHits), v(s.TutAnimOn), v(s.TutAnimY), v(s.PyramidSeen), v(s.PyrAnimY), v(s.PyrAnimOn);
  v(s.PyramidCount), v(s.LastLineStake), v(s.LastTotalStake);
  v(s.LastRefusal), v(s.RefusalCount), v(s.FeatureWon), v(s.FeatureTotalShown);
  // The meters come last, in the same walk, so they travel and are checked with the rest of the
  // state.
  v(s.Meters.creditIn), v(s.Meters.staked), v(s.Meters.won), v(s.Meters.gambleRisked);
  v(s.Meters.gambleReturned), v(s.Meters.games), v(s.Meters.freeGames), v(s.Meters.gambles);
}

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  template <class T>
  void operator()(const T& field) {
    // Enums go as their underlying integer and integers go byte by byte. A LineHitTable goes
    // through its bytes, and any other field goes through its items array in order.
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
    // Casting to unsigned first makes the shift well defined for negative values: an int16 of -2
    // becomes 0xFFFE and is written as FE then FF.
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
      for (auto& item : field.items) item = Scalar<std::remove_reference_t<decltype(item)>>();
    }
  }
  // The caller has checked the length; reading past it is a fault of the field list.
  template <class T>
  T Scalar() {
    // Bytes are gathered least significant first, and the cast back restores the sign, so FE FF
    // reads back as -2.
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
    // Sizes come from the types alone, so the payload length is the same for every state and can
    // be taken from a default one.
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      bytes += sizeof(T);
    } else if constexpr (std::is_same_v<T, LineHitTable>) {
      bytes += field.bytes.size();
    } else {
      bytes += sizeof(field.items[0]) * field.items.size();
    }
  }
  std::size_t bytes = 0;
};

// Recomputed on each decode by walking a default GameState through Sizer.
std::size_t PayloadBytes() {
  Sizer sizer;
  const GameState s;
  ForEachField(s, sizer);
  return sizer.bytes;
}

// Four marker bytes plus the two bytes of the version.
constexpr std::size_t kHeaderBytes = kMagic.size() + 2;
constexpr std::size_t kCrcBytes = 4;

// Each table entry is a byte run through eight shift-and-xor steps, which lets Crc32 take a whole
// byte per step.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  // The register starts at all ones and is inverted at the end, so leading zero bytes still change
  // the result.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool IsFlag(Flag f) {
  return f == kTrue || f == kFalse;
}

template <class A, class Pred>
bool All(const A& items, Pred ok) {
  return std::all_of(items.items.begin(), items.items.end(), ok);
}

}  // namespace

void EncodeState(const GameState& state, std::vector<std::uint8_t>& out) {
  // The buffer is reset, so a vector reused between calls, as Keep reuses its own, holds only this
  // record.
  out.assign(kMagic.begin(), kMagic.end());
  Writer w(out);
  w.Scalar(kStateVersion);
  ForEachField(state, w);
  // The checksum covers the marker, the version and every field, which is the same span that
  // DecodeState checks.
  w.Scalar(Crc32(out));
}

std::vector<std::uint8_t> EncodeState(const GameState& state) {
  std::vector<std::uint8_t> out;
  EncodeState(state, out);
  return out;
}

DecodeError DecodeState(std::span<const std::uint8_t> bytes, GameState& state) {
  // The order of checks matters. The version is read before the size because the size follows this
  // version's field list. The exact size is checked before the checksum and the fields are read,
  // because Reader never checks bounds itself.
  if (bytes.size() < kHeaderBytes) return DecodeError::TooShort;
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return DecodeError::NotAState;
  // The two bytes after the marker, read as a 16-bit version.
  Reader header(bytes.subspan(kMagic.size(), 2));
  if (header.Scalar<std::uint16_t>() != kStateVersion) return DecodeError::OtherVersion;
  const std::size_t whole = kHeaderBytes + PayloadBytes() + kCrcBytes;
  if (bytes.size() < whole) return DecodeError::TooShort;
  if (bytes.size() > whole) return DecodeError::TooLong;
  Reader crc(bytes.subspan(whole - kCrcBytes));
  // Any flipped byte in the header or the fields lands here, before a single field is used.
  if (crc.Scalar<std::uint32_t>() != Crc32(bytes.first(whole - kCrcBytes)))
    return DecodeError::Corrupt;
  // Fields are read into a local state, so a record that fails the range check leaves the caller's
  // state as it was.
  GameState decoded;
  Reader fields(bytes.subspan(kHeaderBytes, whole - kHeaderBytes - kCrcBytes));
  ForEachField(decoded, fields);
  if (!Plausible(decoded)) return DecodeError::OutOfRange;
  state = decoded;
  return DecodeError::None;
}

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
  // Returned only for a value outside the listed errors.
  return "unknown error";
}

// Rejects states that decode cleanly but hold values the game cannot reach. Flags must be exactly
// kTrue or kFalse, and money fields must not be negative. LinesPlayed must be 0 or a playable
// count. The lamp limits of 6 and 4 are the highest that PlayButton sets, which cmdSpin does.
bool Plausible(const GameState& s) {
  // Flag arrays hold another element type, so each element is cast to Flag before it is checked.
  const auto flag = [](auto v) { return IsFlag(static_cast<Flag>(v)); };
  const bool flags = IsFlag(s.FeatureTriggered) && IsFlag(s.FeatureActive) &&
                     IsFlag(s.GambleAllowed) && IsFlag(s.GambleShown) && IsFlag(s.ReelsShown) &&
                     IsFlag(s.MenuShown) && IsFlag(s.PayTableShown) && IsFlag(s.ReelSpeedShown) &&
                     IsFlag(s.AboutShown) && IsFlag(s.PaylinesShown) && IsFlag(s.SplashShown) &&
                     IsFlag(s.CardShowTimerOn) && IsFlag(s.SplashTimerOn) &&
                     IsFlag(s.FeatureTotalShown) && All(s.TutAnimOn, flag) &&
                     All(s.PyramidSeen, flag) && All(s.PyrAnimOn, flag);
  const bool money = s.Credits >= 0 && s.Win >= 0 && s.WinShown >= 0 && s.GambleWin >= 0 &&
                     s.FeatureWon >= 0 && s.LastLineStake >= 0 && s.LastTotalStake >= 0;
  const bool told = s.LastRefusal <= Refusal::PrizeTooLarge;
  const bool stake = s.TotalBet >= 0 && s.BetPerLine >= 0 &&
                     (s.LinesPlayed == 0 || IsPlayableLineCount(s.LinesPlayed)) &&
                     s.LeftLampIndex <= 6 && s.RightLampIndex <= 4;
  const bool reels =
      All(s.ReelPos, [](auto p) { return p >= 0 && p < kSymbolHeight * (kStripLength + 1); }) &&
      s.ReelSpeed >= 1 && s.ReelSpeed <= 120 &&
      All(s.ReelState, [](auto v) { return v >= 0 && v <= 8; }) &&
      All(s.ReelRand, [](auto v) { return v >= 0 && v <= kStripLength; }) &&
      static_cast<int>(s.RunningLoop) <= static_cast<int>(FrameLoop::Feature);
  const bool feature = s.FreeGames >= 0 && s.FeatureReelsReady <= 1;
  const bool gamble = s.CardShowCount <= 5 && s.CardShown <= 4 && s.GambleDraw >= 0 &&
                      s.GambleDraw <= 4 && All(s.CardHistory, [](auto c) { return c <= 3; });
  const bool scan = std::all_of(s.LineHits.bytes.begin(), s.LineHits.bytes.end(),
                                [](auto r) { return r <= 5; }) &&
                    s.PyramidCount <= 5;
  // Every group must hold, so one bad field rejects the whole record and DecodeState reports
  // OutOfRange.
  return flags && money && told && stake && reels && feature && gamble && scan;
}

}  // namespace velquara
