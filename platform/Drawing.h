#pragma once

#include <cstdint>
#include <string_view>

namespace velquara {

// Left, top, right, bottom; right and bottom exclusive. All zero means the whole picture.
struct Rect {
  int left, top, right, bottom;
};

struct Rgb {
  std::uint8_t r, g, b;
};

struct TextStyle {
  int size;
  Rgb colour;
};

using SurfaceId = int;

// The screen and the pictures copied onto it. Failing calls throw PlatformError, except
// BltFast, whose failure only leaves that rectangle as it was.
class IDrawing {
 public:
  virtual ~IDrawing() = default;
  // Takes the screen: 800 x 600 with a back buffer.
  virtual void SetUpDisplay() = 0;
  // Gives the screen back as the desktop had it.
  virtual void RestoreDisplay() = 0;
  // A new picture of exactly w x h from the named resource, scaled if its size differs.
  virtual SurfaceId CreateSurfaceFromResource(std::string_view name, int w, int h) = 0;
  virtual void ReleaseSurface(SurfaceId surface) = 0;
  // Opaque copy of `source` of the picture to (x, y) of the back buffer, clipped to it.
  virtual void BltFast(int x, int y, SurfaceId picture, const Rect& source) = 0;
  // Text with a transparent background, its top-left corner at (x, y).
  virtual void DrawText(int x, int y, std::string_view text, const TextStyle& style) = 0;
  // How far the pen moves over the text, to centre or right-align it.
  virtual int TextWidth(std::string_view text, const TextStyle& style) = 0;
  // An opaque rectangle of one colour, clipped to the back buffer.
  virtual void FillRect(const Rect& area, Rgb colour) = 0;
  // The rectangle at half its brightness: a shade that text can stand on.
  virtual void ShadeRect(const Rect& area) = 0;
  // A straight line `thickness` pixels wide, with square ends, clipped to the back buffer.
  virtual void DrawLine(int x0, int y0, int x1, int y1, int thickness, Rgb colour) = 0;
  // Shows the back buffer; waits for the display, which paces the frames.
  virtual void Flip() = 0;
  // False while another program holds the display.
  virtual bool ExclusiveModeActive() = 0;
  virtual void RestoreAllSurfaces() = 0;
  // What the back buffer shows in `area` now, kept as a picture that BltFast copies back: a
  // screen that takes long to draw is drawn once and then copied. Kept into `reuse` when that
  // is a picture this call made, else into a new one. A display that keeps nothing returns -1,
  // and the screen is drawn every time.
  virtual SurfaceId KeepBackBuffer(const Rect& area, SurfaceId reuse) {
    (void)area;
    (void)reuse;
    return -1;
  }
};

}  // namespace velquara
