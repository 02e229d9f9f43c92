#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/WindowMode.h"
#include "rules/StateCodec.h"

namespace velquara {

// What the player chose, kept apart from the game in progress so that it survives a game
// that had to be moved aside.
struct Settings {
  std::uint8_t reelSpeed = 30;
  WindowMode window;
  std::uint8_t volume = 100;  // per cent, in steps of ten
  bool muted = false;
  std::uint16_t autoplayGames = 10;  // the autoplay panel's choices, from its tables
  std::int64_t autoplayLimit = 0;
  // How long the player has been at the game, in whole seconds (rules/Records.h: PlayClock).
  std::uint32_t secondsPlayed = 0;
  bool operator==(const Settings&) const = default;
};

// "VQST", a version, the fields, a CRC-32, like the state's encoding. Version 2 added
// autoplay's choices, version 3 the time played; an older record still decodes, with the
// defaults of what it did not have.
inline constexpr std::uint16_t kSettingsVersion = 3;

std::vector<std::uint8_t> EncodeSettings(const Settings& settings);
// Fills `settings` only from a whole, intact encoding whose values are in range.
DecodeError DecodeSettings(std::span<const std::uint8_t> bytes, Settings& settings);

}  // namespace velquara
