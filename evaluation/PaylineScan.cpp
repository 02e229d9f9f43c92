#include <array>
#include <bit>

#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "game/Form1.h"

namespace velquara {

namespace {

using LineSymbols = std::array<Symbol, kLineCount>;

// What each line reads on reel 1..5 (index 0 first) at stop 1..24 (index 0 unused).
constexpr std::array<std::array<LineSymbols, kStripLength + 1>, 5> kLineSymbols = [] {
  std::array<std::array<LineSymbols, kStripLength + 1>, 5> table{};
  for (int reel = 1; reel <= 5; ++reel) {
    for (int stop = 1; stop <= kStripLength; ++stop) {
      for (int line = 1; line <= kLineCount; ++line) {
        table[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(stop)]
             [static_cast<std::size_t>(line - 1)] =
                 kStopWindows[static_cast<std::size_t>(stop)][LineRow(line, reel)];
      }
    }
  }
  return table;
}();

// The same, as the set of lines (bit L-1 for line L) that read a TUT.
constexpr std::array<std::array<std::uint32_t, kStripLength + 1>, 5> kTutLines = [] {
  std::array<std::array<std::uint32_t, kStripLength + 1>, 5> table{};
  for (std::size_t reel = 0; reel < 5; ++reel) {
    for (std::size_t stop = 1; stop <= kStripLength; ++stop) {
      for (std::size_t line = 0; line < kLineCount; ++line) {
        if (kLineSymbols[reel][stop][line] == Symbol::Tut) table[reel][stop] |= 1u << line;
      }
    }
  }
  return table;
}();

}  // namespace

// Reads one reel for the played lines 1..lines, and its pyramid for every line count.
// Reel 1 starts a run on every played line that shows a line symbol there; later reels
// only look at the lines whose run is still unbroken (a broken run never grows again), and
// such a run grows exactly when the reel shows the symbol it started with.
void Form1::ScanReel(int reel, int lines) {
  const int stop = StopAt(ReelPos(reel));
  if (stop == 0) {  // not resting on a stop: nothing in view to read
    scanAlive_ = 0;
    return;
  }
  const LineSymbols& onLine =
      kLineSymbols[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(stop)];
  std::uint32_t alive = 0;
  if (reel == 1) {
    for (int i = 0; i < lines; ++i) {
      const Symbol s = onLine[static_cast<std::size_t>(i)];
      if (!IsLineSymbol(s)) continue;
      scanFirst_[static_cast<std::size_t>(i)] = s;
      LineHits(Group(s), i + 1) = 1;
      alive |= 1u << i;
    }
  } else {
    for (std::uint32_t left = scanAlive_; left != 0; left &= left - 1) {
      const int i = std::countr_zero(left);
      const Symbol s = onLine[static_cast<std::size_t>(i)];
      if (s != scanFirst_[static_cast<std::size_t>(i)]) continue;
      LineHits(Group(s), i + 1) = static_cast<std::uint8_t>(reel);
      alive |= 1u << i;
    }
  }
  scanAlive_ = alive;
  // The TUT is marked in the row of the last line, in line order, whose run it carries.
  const std::uint32_t tut =
      alive & kTutLines[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(stop)];
  if (tut != 0) {
    TutAnimY(reel) = kRowTop[LineRow(std::bit_width(tut), reel)];
    TutAnimOn(reel) = kTrue;
  }
  const std::array<Symbol, 3>& window = kStopWindows[static_cast<std::size_t>(stop)];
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
