#include "game/Form1.h"

namespace velquara {

namespace {

constexpr TextStyle kAmountText{24, {250, 250, 250}};
constexpr std::array<int, 5> kHistoryX{295, 340, 385, 430, 475};

}  // namespace

// The table, the card on it and the last five suits, newest first.
void Form1::DrawGambleTable() {
  IDrawing& d = platform_.drawing;
  d.BltFast(0, 0, DoubleBackdrop, {0, 0, 800, 600});
  d.BltFast(325, 170, CardPics[CardShown], {0, 0, 150, 210});
  for (int i = 1; i <= 5; ++i) {
    d.BltFast(kHistoryX[static_cast<std::size_t>(i - 1)], 415, SuitPics[CardHistory(i)],
              {0, 0, 30, 30});
  }
}

void Form1::DrawGambleAmounts() {
  DrawMeter(400, 60, GambleWin, kAmountText);
  DrawMeter(140, 230, GambleDouble, kAmountText);
  DrawMeter(660, 230, GambleQuadruple, kAmountText);
}

}  // namespace velquara
