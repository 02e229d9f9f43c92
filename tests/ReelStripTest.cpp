/*
 * Checks the reel strip against a hand-written picture of what each of its 24 stops shows, top to
 * bottom. Both WindowSymbol and the kStopWindows table are compared with the same kWindows, so the
 * computed window and the precomputed one must agree with each other as well as with the picture.
 * The other tests check how many copies of each symbol the strip holds and how far apart they
 * stand, and which raw reel positions StopAt accepts as stops.
 */
#include <gtest/gtest.h>

#include <array>

#include "evaluation/ReelStrip.h"

namespace velquara {
namespace {

using S = Symbol;

// Top, middle, bottom of the window at each stop 1..24.
constexpr std::array<std::array<Symbol, 3>, 24> kWindows{{
    {S::Nine, S::King, S::Ace},          {S::King, S::Ace, S::Necklace},
    {S::Ace, S::Necklace, S::Jack},      {S::Necklace, S::Jack, S::Tut},
    {S::Jack, S::Tut, S::Ten},           {S::Tut, S::Ten, S::Staff},
    {S::Ten, S::Staff, S::Eye},          {S::Staff, S::Eye, S::Queen},
    {S::Eye, S::Queen, S::Nine},         {S::Queen, S::Nine, S::Scarab},
    {S::Nine, S::Scarab, S::Ace},        {S::Scarab, S::Ace, S::King},
    {S::Ace, S::King, S::Tut},           {S::King, S::Tut, S::Staff},
    {S::Tut, S::Staff, S::Jack},         {S::Staff, S::Jack, S::Ten},
    {S::Jack, S::Ten, S::Eye},           {S::Ten, S::Eye, S::King},
    {S::Eye, S::King, S::Pyramid},       {S::King, S::Pyramid, S::Necklace},
    {S::Pyramid, S::Necklace, S::Queen}, {S::Necklace, S::Queen, S::Scarab},
    {S::Queen, S::Scarab, S::Nine},      {S::Scarab, S::Nine, S::King},
}};

// Stops run 1..24, so kWindows is indexed by stop - 1 while kStopWindows is indexed by the stop
// itself.
TEST(ReelStrip, EveryStopShowsItsWindow) {
  for (int stop = 1; stop <= 24; ++stop) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(WindowSymbol(stop, row), kWindows[stop - 1][row])
          << "stop " << stop << " row " << row;
      EXPECT_EQ(kStopWindows[static_cast<std::size_t>(stop)][static_cast<std::size_t>(row)],
                kWindows[stop - 1][row])
          << "stop " << stop << " row " << row;
    }
  }
}

TEST(ReelStrip, SymbolCountsAndSpacing) {
  std::array<int, 12> count{};
  // Counters are indexed by the symbol's underlying value, so all twelve symbols must have values
  // below 12. The expected counts add up to 24, one symbol per stop.
  for (Symbol s : kReelStrip) ++count[static_cast<std::size_t>(s)];
  EXPECT_EQ(count, (std::array<int, 12>{2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 1}));
  // Copies stand at least six apart, so no reel ever shows a symbol twice.
  for (int a = 1; a <= 24; ++a) {
    // a + d reaches 29, so the pairs that run past stop 24 back round to the strip's start are
    // checked too, through StripAt.
    for (int d = 1; d < 6; ++d) EXPECT_NE(StripAt(a), StripAt(a + d)) << a << "+" << d;
  }
}

TEST(ReelStrip, OnlyStopPositionsAreStops) {
  struct Case {
    int reelPos, stop;
  };
  // Stops sit at whole multiples of 120, e.g. 2400 / 120 = 20. Zero, negative positions, positions
  // past 2880 (24 × 120) and positions between stops such as 130 all give 0.
  for (const auto& [pos, stop] : {Case{120, 1}, Case{2880, 24}, Case{2400, 20}, Case{0, 0},
                                  Case{3000, 0}, Case{130, 0}, Case{-120, 0}, Case{720, 6}}) {
    EXPECT_EQ(StopAt(pos), stop) << pos;
  }
}

}  // namespace
}  // namespace velquara
