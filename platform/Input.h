#pragma once

#include <cstdint>

namespace velquara {

// The keys and game-controller buttons the game listens to, as every platform reports them.
// Letters and digits are in order, so a backend can reach them by offset.
enum class Key : std::uint8_t {
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Up, Down, Left, Right, PageUp, PageDown,
  F1, F10, F11, Plus, Minus, LeftBracket, RightBracket,
  // A game controller's buttons, named as SDL's game controller layout names them.
  PadA, PadB, PadX, PadY, PadStart, PadBack, PadUp, PadDown, PadLeft, PadRight,
  PadLeftShoulder, PadRightShoulder,
  // clang-format on
};

inline constexpr Key LetterKey(char c) {
  return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
}
inline constexpr Key DigitKey(int d) {
  return static_cast<Key>(static_cast<int>(Key::Digit0) + d);
}

// A key going down. A key held down reports itself again and again; those repeats are
// marked, so that no held key plays game after game.
struct KeyPress {
  Key key;
  bool shift = false;
  bool repeat = false;
};

}  // namespace velquara
