#pragma once

#include <cstdint>
#include <optional>

#include "platform/Input.h"
#include "platform/WindowMode.h"

namespace velquara {

// Defined with the game's control table; the platform only passes them through.
enum class ControlId : std::uint8_t;
enum class TimerId : std::uint8_t;

// Design-time properties of one button of the window.
struct ButtonLayout {
  const char* name;
  std::int16_t x, y, w, h;
  bool visible;
  std::uint8_t tab;
};

struct TimerSetting {
  const char* name;
  bool enabled;
  std::uint32_t intervalMs;  // 0: never fires
};

// Receives the window's events while pending events are let run. A click names the button
// shown under the pointer; the window's copy of which buttons are enabled is for drawing
// them, and no decision of the game reads it back.
class IEventSink {
 public:
  virtual ~IEventSink() = default;
  virtual void OnClick(ControlId id) = 0;
  virtual void OnTimer(TimerId id) = 0;
  // The window system asks the program to end (its window was closed).
  virtual void OnQuit() = 0;
  // The player switched between full screen and a window, or resized the window.
  virtual void OnWindowMode(const WindowMode&) {}
  // A key of the keyboard or a button of a game controller.
  virtual void OnKey(const KeyPress&) {}
  // A click or tap that reached no button: hidden, disabled, or none there.
  virtual void OnMissedPress() {}
  // The button the pointer holds down now, or none once it is let go; told as it changes, so
  // that a key held looks pressed.
  virtual void OnHeld(std::optional<ControlId>) {}
};

// The buttons and timers of the game window.
class IControls {
 public:
  virtual ~IControls() = default;
  virtual void SetVisible(ControlId id, bool visible) = 0;
  virtual bool Visible(ControlId id) const = 0;
  virtual void SetEnabled(ControlId id, bool enabled) = 0;
  virtual bool Enabled(ControlId id) const = 0;
  virtual void SetTimerEnabled(TimerId id, bool enabled) = 0;
  virtual bool TimerEnabled(TimerId id) const = 0;
};

class IEventPump {
 public:
  virtual ~IEventPump() = default;
  // Lets pending window events run: clicks on the buttons shown (the game decides whether each
  // may be pressed), keys, then due timers.
  virtual void DoEvents(IEventSink& sink) = 0;
  // Sleeps until an event arrives or a timer is due; used while the game may not draw.
  virtual void WaitForEvents() = 0;
};

}  // namespace velquara
