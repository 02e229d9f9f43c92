#pragma once

namespace velquara {

// How the player left the game's window: full screen, or a window of the given inside size.
// The size is the windowed one even while full screen, so that leaving full screen finds it.
struct WindowMode {
  bool fullScreen = true;
  int width = 0;  // 0: the picture's own size
  int height = 0;
  bool operator==(const WindowMode&) const = default;
};

}  // namespace velquara
