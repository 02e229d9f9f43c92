#include "platform/sdl/WindowManager.h"

// Xlib on its own here: its macros (None, Bool, Status) would clash with names elsewhere.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace velquara {

// A running window manager names its check window on the root window (the EWMH rule).
bool X11WindowManagerRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  bool running = false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success) {
      running = count == 1;
    }
    if (data != nullptr) XFree(data);
  }
  XCloseDisplay(display);
  return running;
}

}  // namespace velquara
