#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Controls.h"
#include "platform/headless/FakeClock.h"
#include "platform/support/WindowControls.h"

namespace velquara {

// The window's buttons and timers in memory. Clicks are queued by a script or a test and
// delivered where the game lets pending events run; timers fire from the fake clock.
class HeadlessWindow final : public WindowControls<FakeClock>, public IEventPump {
 public:
  HeadlessWindow(const FakeClock& clock, std::span<const ButtonLayout> buttons,
                 std::span<const TimerSetting> timers);

  void DoEvents(IEventSink& sink) override;
  // Nothing arrives by itself here: a script or test delivers everything.
  void WaitForEvents() override {}

  // A click on the button, delivered at the next event run; the game then says whether the
  // button may be pressed.
  void QueueClick(ControlId id);
  // A key, delivered at the next event run, in turn with the clicks.
  void QueueKey(const KeyPress& key);
  // The window's close mark, delivered at the next event run.
  void QueueQuit();
  // The window moved to `mode` by the player, delivered at the next event run.
  void QueueWindowMode(const WindowMode& mode);
  std::size_t PendingClicks() const { return events_.size(); }

 private:
  enum class Kind : std::uint8_t { Click, Key, Quit, Mode };
  struct Event {
    Kind kind;
    ControlId click;
    KeyPress key;
    WindowMode mode;
  };
  std::vector<Event> events_;
};

}  // namespace velquara
