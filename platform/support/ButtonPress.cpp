#include "platform/support/ButtonPress.h"

#include <algorithm>
#include <cstddef>

namespace velquara {

Letterbox Letterbox::Fit(int windowW, int windowH, int pictureW, int pictureH) {
  // The larger whole size of the picture's shape that fits, in integer arithmetic.
  int w = windowW, h = windowW * pictureH / pictureW;
  if (h > windowH) {
    h = windowH;
    w = windowH * pictureW / pictureH;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

std::optional<Point> Letterbox::ToPicture(int windowX, int windowY, int pictureW,
                                          int pictureH) const {
  const int dx = windowX - x, dy = windowY - y;
  if (dx < 0 || dy < 0 || dx >= w || dy >= h) return std::nullopt;
  return Point{dx * pictureW / w, dy * pictureH / h};
}

std::optional<ControlId> ButtonPress::ButtonAt(Point at, const IControls& controls) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonLayout& b = buttons_[i];
    const auto id = static_cast<ControlId>(i);
    if (!controls.Visible(id)) continue;
    if (at.x >= b.x && at.x < b.x + b.w && at.y >= b.y && at.y < b.y + b.h) return id;
  }
  return std::nullopt;
}

void ButtonPress::Press(Point at, const IControls& controls) {
  pressed_ = ButtonAt(at, controls);
}

std::optional<ControlId> ButtonPress::Release(Point at, const IControls& controls) {
  const auto pressed = pressed_;
  pressed_.reset();
  if (!pressed || ButtonAt(at, controls) != pressed) return std::nullopt;
  return pressed;
}

}  // namespace velquara
