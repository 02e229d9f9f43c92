#include "display/Meters.h"

#include "display/TextSizes.h"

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
  char text[12];
  char* end = text + sizeof text;
  char* p = end;
  std::int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--p = '-';
  const std::string_view shown(p, static_cast<std::size_t>(end - p));
  const Fitted at = FitText(d, x, y, shown, style, window);
  d.DrawText(at.x, at.y, shown, at.style);
}

}  // namespace velquara
