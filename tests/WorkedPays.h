#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "evaluation/Evaluate.h"
#include "rules/ControlTable.h"

// Results worked out on paper from the strip, the lines and the pay table, stated once here
// for every test that needs a known result: the valuation, the game's own scan, the play
// through the keys, the money reference and the pay sheet.
namespace velquara::test {

struct WorkedPay {
  std::string_view name;
  ReelStops stops;
  int lines;
  // Credits at one credit a line; every pay grows with the stake, and is tripled in a
  // free game.
  std::int64_t pay;
  int pyramids;
};

inline void PrintTo(const WorkedPay& w, std::ostream* out) {
  *out << w.name;
}

// KING along the middle row, NINE along the top and ACE along the bottom, five of each:
// 150 + 75 + 150. Every other line breaks by reel 3, and no run of two of these pays.
inline constexpr WorkedPay kAllAtStopOne{"AllAtStopOne", {1, 1, 1, 1, 1}, 20, 375, 0};
// Line 1 is the middle row alone.
inline constexpr WorkedPay kAllAtStopOneOnOneLine{
    "AllAtStopOneOnOneLine", {1, 1, 1, 1, 1}, 1, 150, 0};
// Lines 1..3 are the three rows, each symbol's run standing alone.
inline constexpr WorkedPay kAllAtStopOneOnThreeLines{
    "AllAtStopOneOnThreeLines", {1, 1, 1, 1, 1}, 3, 375, 0};
// Five pyramids in the middle row, 400 x 20; KING along the top and NECKLACE along the
// bottom, 150 + 500.
inline constexpr WorkedPay kAllAtStopTwenty{"AllAtStopTwenty", {20, 20, 20, 20, 20}, 20, 8650, 5};
// A pyramid in each row of reels 1..3, 5 x 20; nothing runs along a line.
inline constexpr WorkedPay kThreePyramidsOnThreeRows{
    "ThreePyramidsOnThreeRows", {19, 20, 21, 2, 2}, 20, 100, 3};
// The same three pyramids at one line start the free games: 5 x 1.
inline constexpr WorkedPay kThreePyramidsOnOneLine{
    "ThreePyramidsOnOneLine", {19, 20, 21, 1, 1}, 1, 5, 3};
// ... and at ten lines 5 x 10: the pyramids pay on the total stake.
inline constexpr WorkedPay kThreePyramidsOnTenLines{
    "ThreePyramidsOnTenLines", {19, 20, 21, 1, 1}, 10, 50, 3};
inline constexpr WorkedPay kTwoPyramidsOnOneLine{
    "TwoPyramidsOnOneLine", {19, 20, 1, 1, 1}, 1, 2, 2};
// TUT in the middle row of every reel: the top award.
inline constexpr WorkedPay kFiveTutsOnLineOne{"FiveTutsOnLineOne", {5, 14, 5, 14, 5}, 1, 2000, 0};
// KING in the middle row of reels 1..3, broken by reel 4; the pyramid in reel 3's bottom row
// is alone.
inline constexpr WorkedPay kThreeKingsOnTenLines{
    "ThreeKingsOnTenLines", {1, 13, 19, 2, 2}, 10, 10, 1};
// TUT in reel 1's top row, off the one line played.
inline constexpr WorkedPay kTutAboveLineOne{"TutAboveLineOne", {6, 1, 1, 1, 1}, 1, 0, 0};
// A pyramid counts anywhere in view, line played or not, and one alone pays nothing.
inline constexpr WorkedPay kOnePyramid{"OnePyramid", {21, 1, 1, 1, 1}, 1, 0, 1};
// Nothing on any of the twenty lines and no pyramid in view.
inline constexpr WorkedPay kNothing{"Nothing", {1, 4, 1, 1, 1}, 20, 0, 0};

inline constexpr std::array<WorkedPay, 13> kWorkedPays{
    kAllAtStopOne,
    kAllAtStopOneOnOneLine,
    kAllAtStopOneOnThreeLines,
    kAllAtStopTwenty,
    kThreePyramidsOnThreeRows,
    kThreePyramidsOnOneLine,
    kThreePyramidsOnTenLines,
    kTwoPyramidsOnOneLine,
    kFiveTutsOnLineOne,
    kThreeKingsOnTenLines,
    kTutAboveLineOne,
    kOnePyramid,
    kNothing,
};

// The stops as a replay script line.
inline std::string StopsLine(const WorkedPay& w) {
  std::string line = "stops";
  for (int s : w.stops) {
    line += ' ';
    line += std::to_string(s);
  }
  return line + "\n";
}

// What each guess of the gamble pays against each card, as a multiple of the stake; 0 loses.
// Cards are 1 hearts, 2 diamonds, 3 clubs, 4 spades.
struct GuessPay {
  ControlId key;
  std::array<int, 4> byCard;

  int Against(int card) const { return byCard[static_cast<std::size_t>(card - 1)]; }
  int Multiple() const { return *std::max_element(byCard.begin(), byCard.end()); }
};

inline constexpr std::array<GuessPay, 6> kGuessPays{{
    {ControlId::cmdRed, {2, 2, 0, 0}},
    {ControlId::cmdBlack, {0, 0, 2, 2}},
    {ControlId::cmdHearts, {4, 0, 0, 0}},
    {ControlId::cmdDiamonds, {0, 4, 0, 0}},
    {ControlId::cmdClubs, {0, 0, 4, 0}},
    {ControlId::CmdSpades, {0, 0, 0, 4}},
}};

// The row for a guess key; nullptr for any other key.
inline const GuessPay* GuessPayOf(ControlId key) {
  for (const GuessPay& g : kGuessPays) {
    if (g.key == key) return &g;
  }
  return nullptr;
}

}  // namespace velquara::test
