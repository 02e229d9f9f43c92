#include "display/Meters.h"
#include "display/View.h"

namespace velquara {

namespace {

constexpr TextStyle kAmountText{24, {250, 250, 250}};
constexpr std::array<int, 5> kHistoryX{295, 340, 385, 430, 475};

}  // namespace

// The table, the card on it, the last five suits (newest first), and what is at stake with
// what a colour or a suit would make of it. A prize too large for the meter is refused at
// the guess; the amounts shown stop at the meter's top.
void View::DrawGambleTable(const GameState& s, IDrawing& d) const {
  d.BltFast(0, 0, surfaces_[Pic("DOUBLEBACKDROP")], {0, 0, 800, 600});
  d.BltFast(325, 170, surfaces_[kCardPictures[s.CardShown]], {0, 0, 150, 210});
  for (int i = 1; i <= 5; ++i) {
    d.BltFast(kHistoryX[static_cast<std::size_t>(i - 1)], 415,
              surfaces_[kSuitPictures[s.CardHistory(i)]], {0, 0, 30, 30});
  }
  DrawMeter(d, 400, 60, s.GambleWin, kAmountText, kStakeWindow);
  DrawMeter(d, 140, 230, CapToMeter(std::int64_t{2} * s.GambleWin), kAmountText, kColourWindow);
  DrawMeter(d, 508, 230, CapToMeter(std::int64_t{4} * s.GambleWin), kAmountText, kSuitWindow);
}

}  // namespace velquara
