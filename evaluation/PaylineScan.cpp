#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "game/Form1.h"

namespace velquara {

// Reads one reel for the played lines 1..lines, and its pyramid for every line count.
void Form1::ScanReel(int reel, int lines) {
  const int stop = StopAt(ReelPos(reel));
  if (stop == 0) return;  // not resting on a stop: nothing in view to read
  for (int line = 1; line <= lines; ++line) {
    const Row row = LineRow(line, reel);
    const Symbol s = WindowSymbol(stop, row);
    if (!IsLineSymbol(s)) continue;
    std::uint8_t& hits = LineHits(Group(s), line);
    if (hits != reel - 1) continue;  // a broken run never grows again
    hits = static_cast<std::uint8_t>(reel);
    if (s == Symbol::Tut) {
      TutAnimY(reel) = kRowTop[row];
      TutAnimOn(reel) = kTrue;
    }
  }
  for (int row = Top; row <= Bottom; ++row) {
    if (WindowSymbol(stop, row) == Symbol::Pyramid) {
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
