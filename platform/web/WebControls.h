#pragma once

#include <span>
#include <vector>

#include "platform/ButtonPress.h"
#include "platform/ButtonStates.h"
#include "platform/Controls.h"
#include "platform/TimerSet.h"
#include "platform/web/PassClock.h"

namespace velquara {

// The window's buttons and timers on the page. The page hands over each press and release
// already in the picture's 800 x 600 pixels; they wait for the game's next event run, where a
// press and a release inside the same button make a click, as on the desktop.
class WebControls final : public IControls, public IEventPump {
 public:
  WebControls(const PassClock& clock, std::span<const ButtonLayout> buttons,
              std::span<const TimerSetting> timers);

  void SetVisible(ControlId id, bool visible) override;
  bool Visible(ControlId id) const override;
  void SetEnabled(ControlId id, bool enabled) override;
  bool Enabled(ControlId id) const override;
  void SetTimerEnabled(TimerId id, bool enabled) override;
  bool TimerEnabled(TimerId id) const override;
  void DoEvents(IEventSink& sink) override;
  // The page cannot block; the game only waits here while the display is away, which on the
  // page it never is.
  void WaitForEvents() override {}

  void Pointer(bool down, Point at) { pointer_.push_back({down, at}); }

 private:
  struct PointerEvent {
    bool down;
    Point at;
  };
  const PassClock& clock_;
  ButtonStates buttons_;
  TimerSet timers_;
  ButtonPress press_;
  std::vector<PointerEvent> pointer_;
};

}  // namespace velquara
