#pragma once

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
  std::size_t PendingClicks() const { return events_.size(); }

 private:
  struct Event {
    bool isKey;
    ControlId click;
    KeyPress key;
  };
  std::vector<Event> events_;
};

}  // namespace velquara
