#pragma once

#include <span>

#include "platform/ButtonStates.h"
#include "platform/Controls.h"
#include "platform/support/TimerSet.h"

namespace velquara {

// The window's buttons and timers as every backend keeps them: which buttons show and take
// clicks, and the timers against the backend's own clock. A backend adds only how its presses
// arrive and when its events run.
template <class Clock>
class WindowControls : public IControls {
 public:
  WindowControls(const Clock& clock, std::span<const ButtonLayout> buttons,
                 std::span<const TimerSetting> timers)
      : clock_(clock), buttons_(buttons), timers_(timers, clock.Micros()) {}

  void SetVisible(ControlId id, bool visible) final { buttons_.SetVisible(id, visible); }
  bool Visible(ControlId id) const final { return buttons_.Visible(id); }
  void SetEnabled(ControlId id, bool enabled) final { buttons_.SetEnabled(id, enabled); }
  bool Enabled(ControlId id) const final { return buttons_.Enabled(id); }
  void SetTimerEnabled(TimerId id, bool enabled) final {
    timers_.SetEnabled(id, enabled, clock_.Micros());
  }
  bool TimerEnabled(TimerId id) const final { return timers_.Enabled(id); }

 protected:
  const Clock& clock_;
  ButtonStates buttons_;
  TimerSet timers_;
};

}  // namespace velquara
