#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Controls.h"

namespace velquara {

// Whether each button of the window is shown and takes clicks, from its design-time state.
class ButtonStates {
 public:
  explicit ButtonStates(std::span<const ButtonLayout> buttons) {
    for (const auto& b : buttons) states_.push_back(State{b.visible, true});
  }
  void SetVisible(ControlId id, bool visible) { At(id).visible = visible; }
  bool Visible(ControlId id) const { return At(id).visible; }
  void SetEnabled(ControlId id, bool enabled) { At(id).enabled = enabled; }
  bool Enabled(ControlId id) const { return At(id).enabled; }

 private:
  struct State {
    bool visible;
    bool enabled;
  };
  State& At(ControlId id) { return states_.at(static_cast<std::size_t>(id)); }
  const State& At(ControlId id) const { return states_.at(static_cast<std::size_t>(id)); }

  std::vector<State> states_;
};

}  // namespace velquara
