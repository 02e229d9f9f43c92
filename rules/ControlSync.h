#pragma once

#include "platform/Controls.h"
#include "rules/ControlTable.h"
#include "rules/GameState.h"

namespace velquara {

struct ControlState {
  bool visible;
  bool enabled;
  bool operator==(const ControlState&) const = default;
};

// Which buttons show and take clicks, and which timers run, follow from the state alone:
// a restored game shows the same buttons as the game that was saved. The autoplay panel is
// the player's aid, not the game's, and is never kept; while it is open it takes the reel
// screen's keys.
// What the player has open or is offered beside the game: neither is the game's, and
// neither is kept.
struct ControlContext {
  bool autoplayPanel = false;
  bool offerUnsaved = false;  // the game cannot be kept: PLAY WITHOUT SAVING is offered
  bool records = false;       // the player's records, opened from the menu
};

ControlState ControlStateOf(const GameState& s, ControlId id, const ControlContext& c = {});
// Whether the player may press `id` now: it is shown and takes clicks. The one answer to it:
// the face asks it of every click, key and autoplay's press, and the window's buttons only
// show what it says.
bool Pressable(const GameState& s, const ControlContext& c, ControlId id);
bool TimerOn(const GameState& s, TimerId id);

// Brings the window's buttons and timers into line with the state, touching only those
// that differ (switching a running timer on again would restart its interval).
void SyncControls(const GameState& s, IControls& controls, const ControlContext& c = {});

}  // namespace velquara
