#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/Controls.h"

namespace velquara {

// What the window's events ask of the game, kept in the order they came while the window lets
// them run, to be taken all at one point of the frame.
struct ClickCommand {
  ControlId id;
};
struct TimerCommand {
  TimerId id;
};
struct QuitCommand {};
struct MissedPressCommand {};
struct HeldCommand {
  std::optional<ControlId> id;
};
using WindowCommand = std::variant<ClickCommand, TimerCommand, QuitCommand, WindowMode, KeyPress,
                                   MissedPressCommand, HeldCommand>;

// The sink the window's events run into: it records, and decides nothing.
class WindowCommands final : public IEventSink {
 public:
  void OnClick(ControlId id) override { commands_.emplace_back(ClickCommand{id}); }
  void OnTimer(TimerId id) override { commands_.emplace_back(TimerCommand{id}); }
  void OnQuit() override { commands_.emplace_back(QuitCommand{}); }
  void OnWindowMode(const WindowMode& mode) override { commands_.emplace_back(mode); }
  void OnKey(const KeyPress& key) override { commands_.emplace_back(key); }
  void OnMissedPress() override { commands_.emplace_back(MissedPressCommand{}); }
  void OnHeld(std::optional<ControlId> id) override { commands_.emplace_back(HeldCommand{id}); }

  // Hands the commands recorded, in order, to `into` (whatever it held is dropped) and starts
  // an empty list in its room: the two lists take turns, and once the game has run a while
  // its events allocate nothing.
  void TakeInto(std::vector<WindowCommand>& into) {
    into.clear();
    into.swap(commands_);
  }

 private:
  std::vector<WindowCommand> commands_;
};

}  // namespace velquara
