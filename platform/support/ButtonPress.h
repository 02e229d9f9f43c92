#pragma once

#include <optional>
#include <span>

#include "platform/Controls.h"

namespace velquara {

struct Point {
  int x, y;
};

// Where the 800 x 600 picture stands in a window of any size: scaled to fit, its shape
// kept, centred with bars on two sides.
struct Letterbox {
  int x, y, w, h;

  static Letterbox Fit(int windowW, int windowH, int pictureW = 800, int pictureH = 600);
  // The picture pixel under a window pixel; nullopt on the bars.
  std::optional<Point> ToPicture(int windowX, int windowY, int pictureW = 800,
                                 int pictureH = 600) const;
};

// The standard button's click: a press and a release of the left button inside the same
// visible button; a hidden one is not there at all, and the one beneath it takes the click.
// Whether the button clicked may be pressed is the game's to decide, not the window's: a
// disabled one is clicked here and turned down there.
class ButtonPress {
 public:
  explicit ButtonPress(std::span<const ButtonLayout> buttons) : buttons_(buttons) {}

  // `reach` (picture pixels) is a finger's: a touch on no button lands on the nearest one
  // shown and enabled within that distance, so that a key smaller than a fingertip on a phone
  // can still be hit. A mouse's pointer has no reach.
  void Press(Point at, const IControls& controls, int reach = 0);
  // The button clicked, if the release completes a click (with the press's reach).
  std::optional<ControlId> Release(Point at, const IControls& controls);
  // The button pressed and not yet let go.
  std::optional<ControlId> Held() const { return pressed_; }
  // Tells `sink` of the button held, once each time it changes.
  void TellHeld(IEventSink& sink) {
    if (pressed_ == told_) return;
    told_ = pressed_;
    sink.OnHeld(told_);
  }

 private:
  std::optional<ControlId> ButtonAt(Point at, const IControls& controls, int reach) const;

  std::span<const ButtonLayout> buttons_;
  std::optional<ControlId> pressed_;
  std::optional<ControlId> told_;
  int reach_ = 0;
};

}  // namespace velquara
