#include "platform/support/ButtonPress.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

std::optional<ControlId> ButtonPress::ButtonAt(Point at, const IControls& controls,
                                               int reach) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonLayout& b = buttons_[i];
    const auto id = static_cast<ControlId>(i);
    if (!controls.Visible(id)) continue;
    if (at.x >= b.x && at.x < b.x + b.w && at.y >= b.y && at.y < b.y + b.h) return id;
  }
  // Only where no button is hit: a touch on a key is that key's, however near another.
  // The enabled ones only, as a finger aims at a key that is lit; the game still decides.
  std::optional<ControlId> nearest;
  std::int64_t best = std::int64_t{reach} * reach + 1;
  for (std::size_t i = 0; reach > 0 && i < buttons_.size(); ++i) {
    const ButtonLayout& b = buttons_[i];
    const auto id = static_cast<ControlId>(i);
    if (!controls.Visible(id) || !controls.Enabled(id)) continue;
    const std::int64_t dx = std::max({b.x - at.x, 0, at.x - (b.x + b.w - 1)});
    const std::int64_t dy = std::max({b.y - at.y, 0, at.y - (b.y + b.h - 1)});
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = id;
    }
  }
  return nearest;
}

void ButtonPress::Press(Point at, const IControls& controls, int reach) {
  reach_ = std::max(reach, 0);
  pressed_ = ButtonAt(at, controls, reach_);
}

std::optional<ControlId> ButtonPress::Release(Point at, const IControls& controls) {
  const auto pressed = pressed_;
  pressed_.reset();
  if (!pressed || ButtonAt(at, controls, reach_) != pressed) return std::nullopt;
  return pressed;
}

}  // namespace velquara
