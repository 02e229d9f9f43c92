#include "display/Meters.h"

#include "display/TextSizes.h"
#include "evaluation/FixedText.h"

namespace velquara {

namespace {

// Room kept between the text and the window's rim.
constexpr int kMargin = 6;

}  // namespace

Fitted FitText(IDrawing& d, int x, int y, std::string_view text, const TextStyle& style,
               const Rect& window) {
  const int room = window.right - window.left - 2 * kMargin;
  const int width = d.TextWidth(text, style);
  if (x >= window.left + kMargin && x + width <= window.right - kMargin) return {x, y, style};
  TextStyle smaller = style;
  int w = width;
  for (auto size = kTextSizes.rbegin(); size != kTextSizes.rend(); ++size) {
    if (*size >= style.size) continue;
    smaller.size = *size;
    w = d.TextWidth(text, smaller);
    if (w <= room) break;
  }
  // Figures stand about three quarters of the size below the pen, so this keeps their
  // middle where the full size had it.
  return {window.left + (window.right - window.left - w) / 2,
          y + (style.size - smaller.size) * 3 / 4, smaller};
}

void DrawMeter(IDrawing& d, int x, int y, std::int32_t value, const TextStyle& style,
               const Rect& window) {
  FixedText<12> text;
  text << std::int64_t{value};
  const std::string_view shown = text.View();
  const Fitted at = FitText(d, x, y, shown, style, window);
  d.DrawText(at.x, at.y, shown, at.style);
}

}  // namespace velquara
