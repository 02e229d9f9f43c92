#pragma once

#include <cstdint>
#include <optional>

#include "rules/ControlTable.h"

namespace velquara {

// Where the autoplay panel stands over the reels.
inline constexpr struct { int x, y; } kAutoplayPanelAt{200, 140};

// How long the volume stays on screen after it changes.
inline constexpr std::int64_t kVolumeShownMs = 1500;

// What the player's aids put on screen over the game: the focus ring of the keyboard and the
// controller, the list of keys, the volume while it changes, autoplay's count. None of it is
// the game's: it changes no rule and is not kept.
struct Aids {
  std::optional<ControlId> focus;  // shown once the player moves it
  // A key that ends the game was pressed: the question waits for ENTER or ESCAPE.
  std::optional<ControlId> askExit;
  // The key the pointer holds down, drawn pressed until it is let go.
  std::optional<ControlId> held;
  bool help = false;
  int volume = 100;  // per cent
  bool muted = false;
  std::int64_t volumeShownAt = -1;   // the clock's tick of the last change; -1 never
  bool autoplayPanel = false;        // the panel that chooses autoplay's length and limit
  std::uint16_t autoplayGames = 10;  // the panel's choices, for the next start
  std::int64_t autoplayLimit = 0;    // a single win over this stops it; 0: none
  bool records = false;              // the RECORDS screen, over the menu
  bool operator==(const Aids&) const = default;
};

}  // namespace velquara
