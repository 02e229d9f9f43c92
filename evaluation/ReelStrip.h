#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velquara {

// The line symbols are numbered by their group, the index into the line-hit table.
enum class Symbol : std::uint8_t {
  Tut,
  Scarab,
  Eye,
  Staff,
  Necklace,
  Ace,
  King,
  Queen,
  Jack,
  Ten,
  Nine,
  Pyramid,  // the scatter: no group
};

inline constexpr int kGroupCount = 11;
inline constexpr int kStripLength = 24;
inline constexpr int kSymbolHeight = 120;

constexpr bool IsLineSymbol(Symbol s) {
  return s != Symbol::Pyramid;
}
constexpr int Group(Symbol s) {
  return static_cast<int>(s);
}

// The one strip all five reels share, positions 1..24 stored from index 0.
inline constexpr std::array<Symbol, kStripLength> kReelStrip{
    Symbol::King,  Symbol::Ace,     Symbol::Necklace, Symbol::Jack,  Symbol::Tut,    Symbol::Ten,
    Symbol::Staff, Symbol::Eye,     Symbol::Queen,    Symbol::Nine,  Symbol::Scarab, Symbol::Ace,
    Symbol::King,  Symbol::Tut,     Symbol::Staff,    Symbol::Jack,  Symbol::Ten,    Symbol::Eye,
    Symbol::King,  Symbol::Pyramid, Symbol::Necklace, Symbol::Queen, Symbol::Scarab, Symbol::Nine,
};

// Index into the symbol pictures, by symbol.
inline constexpr std::array<std::uint8_t, 12> kPictureOf{6, 7, 8, 10, 11, 9, 1, 2, 3, 4, 5, 0};
inline constexpr std::uint8_t kYellowBackPicture = 12;

// Reel geometry on screen.
inline constexpr std::array<std::int16_t, 5> kReelLeft{71, 205, 339, 473, 607};
inline constexpr std::array<std::int16_t, 3> kRowTop{113, 233, 353};

// The symbol at a strip position 1..n of any strip, taken cyclically (0 is n, n + 1 is 1).
constexpr Symbol StripAt(std::span<const Symbol> strip, int position) {
  const int n = static_cast<int>(strip.size());
  const int wrapped = ((position - 1) % n + n) % n;
  return strip[static_cast<std::size_t>(wrapped)];
}
constexpr Symbol StripAt(int position) {
  return StripAt(kReelStrip, position);
}

// Stop 1..24 of a resting reel, or 0 when the position is not a stop.
constexpr int StopAt(int reelPos) {
  if (reelPos % kSymbolHeight != 0) return 0;
  const int n = reelPos / kSymbolHeight;
  return n >= 1 && n <= kStripLength ? n : 0;
}

// Row 0 top, 1 middle, 2 bottom of a reel resting at stop n: the middle row is position n.
constexpr Symbol WindowSymbol(std::span<const Symbol> strip, int stop, int row) {
  return StripAt(strip, stop - 1 + row);
}
constexpr Symbol WindowSymbol(int stop, int row) {
  return WindowSymbol(kReelStrip, stop, row);
}

}  // namespace velquara

namespace velquara {

// The three symbols in view at each stop 1..24, top first (index 0 unused).
inline constexpr std::array<std::array<Symbol, 3>, kStripLength + 1> kStopWindows = [] {
  std::array<std::array<Symbol, 3>, kStripLength + 1> windows{};
  for (int stop = 1; stop <= kStripLength; ++stop) {
    for (int row = 0; row < 3; ++row) {
      windows[static_cast<std::size_t>(stop)][static_cast<std::size_t>(row)] =
          WindowSymbol(stop, row);
    }
  }
  return windows;
}();

}  // namespace velquara
