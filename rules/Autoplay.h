#pragma once

#include <cstdint>
#include <optional>

#include "rules/ControlSync.h"
#include "rules/GameState.h"

namespace velquara {

// Autoplay: the last play key pressed again and again with the same bet and lines, for as
// many games as the player chose. It is the player's aid, not the game's, and is never kept;
// it only says which key to press, and the face presses it as a player would.
class Autoplay {
 public:
  bool Running() const { return left_ > 0; }
  // The games still to play by themselves.
  std::uint16_t Left() const { return left_; }

  void Start(std::uint16_t games, const GameState& s);
  // True when it was running.
  bool Stop();

  // The key to press at the end of this frame, if any. Nothing while a game runs, the menu
  // or the gamble is open, or the key may not be pressed: it waits. It stops by itself
  // (Running() turns false) once free games it won have played, once a game paid over `limit`
  // (0: no limit), or when credit and win no longer cover the stake. It presses nothing but
  // a play key: it never gambles.
  std::optional<ControlId> Step(const GameState& s, const ControlContext& c, ControlId playKey,
                                std::int64_t limit);
  // After the press Step asked for: a play the game refused (no room on the meters for its
  // pays, or no way to keep it) ends autoplay rather than be tried again every frame.
  void Pressed(const GameState& s, bool refusedUnkept);

 private:
  std::uint16_t left_ = 0;
  std::uint64_t startGames_ = 0;  // the games meter when the last game was pressed
};

}  // namespace velquara
