#pragma once

#include <cstdint>
#include <string>

#include "platform/Store.h"

namespace velquara {

// How long a press turned down for want of keeping is said on the reels' strip.
inline constexpr std::int64_t kCannotSaveMs = 2500;

// What the screen says of keeping: why the game is not being kept, the player's choice to
// play on regardless, a press turned down for it, and what coming back found. None of it is
// the game's: it changes no rule and is not kept.
struct KeepingNotice {
  KeepFault fault = KeepFault::None;  // why commits fail; None while the game is kept
  std::string detail;                 // the store's own words, a path among them
  bool unsaved = false;               // the player chose PLAY WITHOUT SAVING
  std::int64_t refusedAt = -1;        // the clock's tick of the last press turned down; -1
  std::string news;                   // what coming back found, until the next press

  bool NotKept() const { return fault != KeepFault::None; }
  // PLAY WITHOUT SAVING is offered while the game cannot be kept and has not been chosen.
  bool OffersUnsaved() const { return NotKept() && !unsaved; }
  bool operator==(const KeepingNotice&) const = default;
};

}  // namespace velquara
