#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Drawing.h"

namespace velquara {

// The dark windows the amounts are written in, in screen pixels. The pictures draw the credit,
// bet, win and gamble windows from these (`velquara-resources tables --json`).
inline constexpr Rect kCreditWindow{50, 36, 250, 84};
inline constexpr Rect kBetWindow{328, 36, 472, 84};
inline constexpr Rect kWinWindow{556, 36, 756, 84};
inline constexpr Rect kStakeWindow{390, 50, 620, 98};     // the gamble's amount at stake
inline constexpr Rect kColourWindow{126, 222, 306, 270};  // what a colour would make of it
inline constexpr Rect kSuitWindow{494, 222, 674, 270};    // what a suit would make of it
inline constexpr Rect kFreeGamesWindow{14, 507, 114, 566};
inline constexpr Rect kFeatureTotalWindow{474, 252, 780, 334};
inline constexpr Rect kRecallMetersWindow{14, 60, 786, 94};  // both rows of the accounting

// Where text sits in a window: the place it has always been drawn at its own size, or, for
// text too long for the window there, the largest smaller size of the screen's sizes that
// fits, centred across the window on the same middle line.
struct Fitted {
  int x, y;
  TextStyle style;
};
Fitted FitText(IDrawing& d, int x, int y, std::string_view text, const TextStyle& style,
               const Rect& window);

// A meter's value at (x, y), kept inside its window, formatted without allocating.
void DrawMeter(IDrawing& d, int x, int y, std::int32_t value, const TextStyle& style,
               const Rect& window);

}  // namespace velquara
