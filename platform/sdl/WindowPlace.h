#pragma once

#include <algorithm>

#include "platform/support/ButtonPress.h"

namespace velquara {

// A piece of the desktop, in its pixels.
struct ScreenArea {
  int x, y, w, h;
};

// The frame a window manager puts round a window; all zero where there is none.
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Borders&) const = default;
};

// Where the window's inside goes when the game leaves full screen: the picture's own size
// where the usable desktop has room for it and its frame, else scaled down with its shape
// kept, so that the title bar never pushes the bottom row of keys off the screen; centred in
// that room.
inline ScreenArea WindowedPlace(ScreenArea usable, Borders frame, int pictureW = 800,
                                int pictureH = 600) {
  const int roomW = std::max(1, usable.w - frame.left - frame.right);
  const int roomH = std::max(1, usable.h - frame.top - frame.bottom);
  int w = pictureW, h = pictureH;
  if (w > roomW || h > roomH) {
    const Letterbox fit = Letterbox::Fit(roomW, roomH, pictureW, pictureH);
    w = fit.w;
    h = fit.h;
  }
  return {usable.x + frame.left + (roomW - w) / 2, usable.y + frame.top + (roomH - h) / 2, w, h};
}

}  // namespace velquara
