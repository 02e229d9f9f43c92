#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "rules/ByteCodec.h"
#include "rules/ControlSync.h"
#include "rules/GameLogCodec.h"
#include "rules/RecordFrame.h"
#include "rules/Settings.h"
#include "rules/StateCodec.h"

namespace velquara {
namespace {

using test::Harness;

// A random player: every button, forced pyramids now and then so the free games and their
// re-triggers come up, and a random number of frames between presses.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : h(seed), rng_(seed) { h.Press(ControlId::Command1); }

  void Step() {
    using C = ControlId;
    static constexpr C kOften[] = {C::cmdSpin,   C::cmd1Line,  C::cmd10Lines, C::Command1,
                                   C::cmdDouble, C::cmdRed,    C::CmdSpades,  C::cmdTakeWin,
                                   C::cmdBet2,   C::cmd5Lines, C::cmdBlack,   C::cmdHearts};
    C id = kOften[rng_() % std::size(kOften)];
    if (rng_() % 5 == 0) id = static_cast<C>(rng_() % kControlCount);  // now and then any key
    if (id == C::cmdExit || id == C::cmdExitGame) id = C::Command1;
    // The menu and its screens are left again soon, or play would stop under them.
    if (h.game.State().MenuShown && rng_() % 3 != 0) {
      static constexpr C kLeave[] = {C::cmdPTClose, C::cmdPLClose, C::cmdAboutClose, C::cmdRS3,
                                     C::cmdCloseMenu};
      id = kLeave[rng_() % std::size(kLeave)];
    }
    // Pyramids now and then, so the free games and their re-triggers come up; never queued
    // up, or the free games would re-trigger for ever.
    auto& forced = h.Host().random;
    const GameState& s = h.game.State();
    const bool inFeature = s.FeatureActive || s.FeatureTriggered;
    if (rng_() % 40 == 0 && forced.Pending(1, kStripLength) == 0 && !inFeature) {
      h.session.ForceStops(test::kAllAtStopTwenty.stops);
    }
    h.Click(id);
    h.Frames(1 + rng_() % 40);
  }

  Harness h;

 private:
  std::mt19937 rng_;
};

TEST(StateCodec, LongRandomSessionsRoundTrip) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    RandomPlayer p(seed);
    std::size_t distinct = 0;
    GameState last;
    for (int i = 0; i < 3000; ++i) {
      p.Step();
      const GameState& s = p.h.game.State();
      GameState back;
      ASSERT_EQ(DecodeState(EncodeState(s), back), DecodeError::None) << "step " << i;
      ASSERT_EQ(back, s) << "step " << i;
      distinct += s == last ? 0 : 1;
      last = s;
    }
    EXPECT_GT(distinct, 2000u);  // the states really moved
  }
}

TEST(StateCodec, EveryDamagedBufferIsRefusedWithoutReadingPastIt) {
  RandomPlayer p(9);
  for (int i = 0; i < 50; ++i) p.Step();
  const std::vector<std::uint8_t> good = EncodeState(p.h.game.State());
  const GameState untouched = p.h.game.State();

  // Each shorter buffer is its own allocation, so a read past it is caught by the sanitizer.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    GameState s = untouched;
    const DecodeError e = DecodeState(cut, s);
    EXPECT_TRUE(e == DecodeError::TooShort || (n >= 4 && e == DecodeError::OtherVersion) ||
                (n < 6 && e == DecodeError::NotAState))
        << n << " bytes: " << DescribeDecodeError(e);
    EXPECT_EQ(s, untouched) << "a refused buffer changed the state";
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  GameState s;
  EXPECT_EQ(DecodeState(longer, s), DecodeError::TooLong);

  for (std::size_t i = 0; i < good.size(); ++i) {
    for (std::uint8_t bit : {1, 0x80}) {
      std::vector<std::uint8_t> bad = good;
      bad[i] ^= bit;
      EXPECT_NE(DecodeState(bad, s), DecodeError::None) << "byte " << i;
    }
  }
}

TEST(StateCodec, HeaderFaultsAreNamed) {
  const std::vector<std::uint8_t> good = EncodeState(GameState{});
  struct Case {
    std::size_t at;
    std::uint8_t value;
    DecodeError error;
  };
  for (const Case& c :
       {Case{0, 'X', DecodeError::NotAState}, Case{4, kStateVersion + 1, DecodeError::OtherVersion},
        Case{5, 1, DecodeError::OtherVersion},
        Case{good.size() - 1, static_cast<std::uint8_t>(good.back() ^ 1), DecodeError::Corrupt}}) {
    std::vector<std::uint8_t> bad = good;
    bad[c.at] = c.value;
    GameState s;
    EXPECT_EQ(DecodeState(bad, s), c.error) << "byte " << c.at;
  }
}

// Every record the game keeps (the state, a game's record, the settings) is framed alike and
// refused alike: each fault of the frame gives the same error whichever record it is in.
TEST(RecordFrame, EveryKeptRecordIsFramedAndRefusedAlike) {
  using Decode = DecodeError (*)(std::span<const std::uint8_t>);
  struct Kind {
    const char* name;
    std::vector<std::uint8_t> good;
    Decode decode;
  };
  const Kind kinds[] = {
      {"state", EncodeState(GameState{}),
       [](std::span<const std::uint8_t> b) {
         GameState s;
         return DecodeState(b, s);
       }},
      {"game's record", EncodeGameLog(GameLog{}),
       [](std::span<const std::uint8_t> b) {
         GameLog l;
         return DecodeGameLog(b, l);
       }},
      {"settings", EncodeSettings(Settings{}),
       [](std::span<const std::uint8_t> b) {
         Settings s;
         return DecodeSettings(b, s);
       }},
  };
  using Fault = void (*)(std::vector<std::uint8_t>&);
  struct Case {
    const char* name;
    Fault fault;
    DecodeError error;
  };
  const Case cases[] = {
      {"nothing", [](std::vector<std::uint8_t>& b) { b.clear(); }, DecodeError::TooShort},
      {"half a header", [](std::vector<std::uint8_t>& b) { b.resize(5); }, DecodeError::TooShort},
      {"other magic", [](std::vector<std::uint8_t>& b) { b[2] ^= 0x20; }, DecodeError::NotAState},
      {"version 0", [](std::vector<std::uint8_t>& b) { b[4] = b[5] = 0; },
       DecodeError::OtherVersion},
      {"a later version", [](std::vector<std::uint8_t>& b) { ++b[4]; }, DecodeError::OtherVersion},
      {"a version far on", [](std::vector<std::uint8_t>& b) { b[5] = 1; },
       DecodeError::OtherVersion},
      {"cut short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }, DecodeError::TooShort},
      {"a byte more", [](std::vector<std::uint8_t>& b) { b.push_back(0); }, DecodeError::TooLong},
      {"a field changed", [](std::vector<std::uint8_t>& b) { b[7] ^= 1; }, DecodeError::Corrupt},
      {"checksum changed", [](std::vector<std::uint8_t>& b) { b.back() ^= 0x80; },
       DecodeError::Corrupt},
  };
  for (const Kind& k : kinds) {
    ASSERT_EQ(k.decode(k.good), DecodeError::None) << k.name;
    // The checksum is the standard CRC-32 of everything before it, stored little-endian.
    const std::size_t body = k.good.size() - RecordFrame::kCrcBytes;
    const std::uint32_t crc = bytes::Crc32(std::span(k.good).first(body));
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(k.good[body + i], static_cast<std::uint8_t>(crc >> (8 * i))) << k.name;
    for (const Case& c : cases) {
      std::vector<std::uint8_t> bad = k.good;
      c.fault(bad);
      EXPECT_EQ(k.decode(bad), c.error) << k.name << ": " << c.name;
    }
  }
  const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(bytes::Crc32(check), 0xCBF43926u);
}

// A frame reads back what it wrote, and only between its oldest and newest versions.
TEST(RecordFrame, OpensTheVersionsItReads) {
  constexpr RecordFrame older{{'T', 'E', 'S', 'T'}, 2, 2};
  constexpr RecordFrame frame{{'T', 'E', 'S', 'T'}, 2, 4};
  std::vector<std::uint8_t> written;
  older.Begin(written);
  written.push_back(42);
  RecordFrame::End(written);
  EXPECT_EQ(written.size(), RecordFrame::kHeaderBytes + 1 + RecordFrame::kCrcBytes);
  std::uint16_t version = 0;
  ASSERT_EQ(frame.Open(written, version), DecodeError::None);
  EXPECT_EQ(version, 2);
  std::span<const std::uint8_t> fields;
  EXPECT_TRUE(RecordFrame::Holds(written, 1));
  EXPECT_FALSE(RecordFrame::Holds(written, 2));
  ASSERT_EQ(RecordFrame::Fields(written, 1, fields), DecodeError::None);
  EXPECT_EQ(std::vector(fields.begin(), fields.end()), std::vector<std::uint8_t>{42});
  EXPECT_EQ(RecordFrame::Fields(written, 2, fields), DecodeError::TooShort);
  EXPECT_EQ(RecordFrame::Fields(written, 0, fields), DecodeError::TooLong);
  constexpr RecordFrame newer{{'T', 'E', 'S', 'T'}, 3, 4};
  EXPECT_EQ(newer.Open(written, version), DecodeError::OtherVersion);
}

// A well-formed buffer whose values the rules never give is refused: restoring it would
// index outside a table.
TEST(StateCodec, ImplausibleValuesAreRefused) {
  const std::vector<void (*)(GameState&)> faults{
      [](GameState& s) { s.MenuShown = 1; },
      [](GameState& s) { s.CardShown = 5; },
      [](GameState& s) { s.CardHistory(3) = 4; },
      [](GameState& s) { s.LeftLampIndex = 7; },
      [](GameState& s) { s.RightLampIndex = 5; },
      [](GameState& s) { s.LinesPlayed = 7; },
      [](GameState& s) { s.ReelRand(2) = 25; },
      [](GameState& s) { s.ReelPos(5) = -1; },
      [](GameState& s) { s.LineHits(3, 4) = 6; },
      [](GameState& s) { s.RunningLoop = static_cast<FrameLoop>(3); },
      [](GameState& s) { s.Credits = -1; },
      [](GameState& s) { s.FreeGames = -5; },
      [](GameState& s) { s.RecallGame = kRecalledGames; },
      [](GameState& s) { s.WinCarried = 1; },  // more carried than is on the win meter
      [](GameState& s) { s.Log.number = 1; },  // a game with no stops drawn
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    GameState bad;
    faults[i](bad);
    GameState s;
    EXPECT_EQ(DecodeState(EncodeState(bad), s), DecodeError::OutOfRange) << "fault " << i;
  }
}

// The accounting meters account for every credit on the meters after every frame of long
// random sessions, free games and gambles included, and never go down.
TEST(AccountingMeters, AccountForEveryCreditAndNeverGoDown) {
  for (std::uint32_t seed : {5u, 6u}) {
    RandomPlayer p(seed);
    AccountingMeters last;
    for (int i = 0; i < 3000; ++i) {
      p.Step();
      const GameState& s = p.h.game.State();
      const AccountingMeters& m = s.Meters;
      const std::int64_t onMeters = std::int64_t{s.Credits} + s.Win;
      const auto accounted = static_cast<std::int64_t>(m.creditIn - m.staked + m.won -
                                                       m.gambleRisked + m.gambleReturned);
      ASSERT_EQ(onMeters, accounted) << "seed " << seed << " step " << i;
      for (auto f :
           {&AccountingMeters::creditIn, &AccountingMeters::staked, &AccountingMeters::won,
            &AccountingMeters::gambleRisked, &AccountingMeters::gambleReturned,
            &AccountingMeters::games, &AccountingMeters::freeGames, &AccountingMeters::gambles}) {
        ASSERT_GE(m.*f, last.*f) << "seed " << seed << " step " << i;
      }
      last = m;
    }
    EXPECT_GT(last.games, 50u);
    EXPECT_GT(last.freeGames, 0u);
    EXPECT_GT(last.gambles, 0u);
  }
}

// A game restored from a saved state shows the same buttons and runs the same timers as
// the game that was saved.
TEST(Restore, TheButtonsAndTheGameFollowTheState) {
  RandomPlayer p(4);
  for (int i = 0; i < 400; ++i) {
    p.Step();
    if (i % 20 != 0) continue;
    Harness copy(77);
    copy.game.Restore(p.h.game.State());
    auto& a = p.h.Window();
    auto& b = copy.Window();
    for (std::size_t c = 0; c < kControlCount; ++c) {
      const auto id = static_cast<ControlId>(c);
      ASSERT_EQ(a.Visible(id), b.Visible(id)) << "step " << i << " " << Layout(id).name;
      ASSERT_EQ(a.Enabled(id), b.Enabled(id)) << "step " << i << " " << Layout(id).name;
    }
    for (TimerId t : {TimerId::timCardShow, TimerId::TimerSScreen})
      ASSERT_EQ(a.TimerEnabled(t), b.TimerEnabled(t)) << "step " << i;
  }
}

}  // namespace
}  // namespace velquara
