#include <array>
#include <bit>

#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "game/Form1.h"

namespace velquara {

// Reads one reel for the played lines 1..lines, and its pyramid for every line count.
// Reel 1 starts a run on every played line that shows a line symbol there; later reels
// only look at the lines whose run is still unbroken (a broken run never grows again), and
// such a run grows exactly when the reel shows the symbol it started with.
void Form1::ScanReel(int reel, int lines) {
  const int stop = StopAt(ReelPos(reel));
  if (reel == 1) scanAlive_ = 0;
  if (stop == 0) {  // not resting on a stop: nothing in view to read
    scanAlive_ = 0;
    return;
  }
  const std::array<Symbol, 3>& window = kStopWindows[static_cast<std::size_t>(stop)];
  const std::uint32_t candidates = reel == 1 ? (1u << lines) - 1 : scanAlive_;
  std::uint32_t alive = 0;
  for (std::uint32_t left = candidates; left != 0; left &= left - 1) {
    const int line = std::countr_zero(left) + 1;
    const Row row = LineRow(line, reel);
    const Symbol s = window[row];
    Symbol& first = scanFirst_[static_cast<std::size_t>(line - 1)];
    if (reel == 1) {
      if (!IsLineSymbol(s)) continue;
      first = s;
    } else if (s != first) {
      continue;
    }
    LineHits(Group(s), line) = static_cast<std::uint8_t>(reel);
    alive |= 1u << (line - 1);
    if (s == Symbol::Tut) {
      TutAnimY(reel) = kRowTop[row];
      TutAnimOn(reel) = kTrue;
    }
  }
  scanAlive_ = alive;
  for (int row = Top; row <= Bottom; ++row) {
    if (window[static_cast<std::size_t>(row)] == Symbol::Pyramid) {
      ++PyramidCount;
      PyrAnimY(reel) = kRowTop[static_cast<std::size_t>(row)];
      PyramidSeen(reel) = kTrue;
    }
  }
}

void Form1::HandOver() {
  if (FeatureActive) {
    FeatureWinCheck();
  } else {
    WinCheck();
  }
  PyrAnimCheck();
}

void Form1::ScanLines(int lines) {
  LineHits.Clear();
  for (int reel = 1; reel <= 5; ++reel) ScanReel(reel, lines);
  HandOver();
}

void Form1::OneLine() {
  ScanLines(1);
}
void Form1::ThreeLines() {
  ScanLines(3);
}
void Form1::FiveLines() {
  ScanLines(5);
}
void Form1::TenLines() {
  ScanLines(10);
}
void Form1::FifteenLines() {
  ScanLines(15);
}

void Form1::TwentyLines() {
  LineHits.Clear();
  for (int reel = 1; reel <= 4; ++reel) ScanReel(reel, kLineCount);
  TwentyLinesTwo();
}

void Form1::TwentyLinesTwo() {
  ScanReel(5, kLineCount);
  HandOver();
}

}  // namespace velquara
