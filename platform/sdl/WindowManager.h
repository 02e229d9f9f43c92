#pragma once

namespace velquara {

// Whether a window manager runs on the X display the game opens on. Without one, nothing
// acts on a request for full screen, and SDL waits for an answer that never comes.
// False when the display is not X11 or cannot be asked.
bool X11WindowManagerRunning();

}  // namespace velquara
