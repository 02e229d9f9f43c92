#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Input.h"

namespace velquara {

// A key of the browser's keyboard by what it types or is named (KeyboardEvent.key). The
// symbols go by their character, so '+' is found wherever a layout puts it; '=' is the plus
// key without Shift, as on the desktop.
struct DomKey {
  std::string_view name;
  Key key;
};
inline constexpr auto kDomKeys = std::to_array<DomKey>({
    {" ", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"F1", Key::F1},
    {"F10", Key::F10},
    {"+", Key::Plus},
    {"=", Key::Plus},
    {"-", Key::Minus},
    {"[", Key::LeftBracket},
    {"]", Key::RightBracket},
});

// The buttons of the browser's standard gamepad layout the game listens to, by their index
// there, with SDL's names for the same buttons.
struct PadButton {
  std::uint8_t index;
  Key key;
};
inline constexpr auto kPadButtons = std::to_array<PadButton>({
    {0, Key::PadA},
    {1, Key::PadB},
    {2, Key::PadX},
    {3, Key::PadY},
    {4, Key::PadLeftShoulder},
    {5, Key::PadRightShoulder},
    {8, Key::PadBack},
    {9, Key::PadStart},
    {12, Key::PadUp},
    {13, Key::PadDown},
    {14, Key::PadLeft},
    {15, Key::PadRight},
});

namespace dom_keys {

// The n of "KeyN", "DigitN" and the like when `code` is `prefix` and one character between
// `first` and `last`.
inline constexpr std::optional<int> Suffix(std::string_view code, std::string_view prefix,
                                           char first, char last) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  const char c = code.back();
  if (c < first || c > last) return std::nullopt;
  return c - first;
}

}  // namespace dom_keys

// The game's key for a KeyboardEvent's code and key, or nothing for a key the game does not
// listen to. Letters and digits go by where they sit (code), so every layout finds Q to Y and
// 1 to 6 where the help shows them, whatever they type there; the keypad gives the same
// digits. A key held with AltGr types what its layout puts there ([ is AltGr+8 on a German
// keyboard), and an on-screen keyboard names no place: both are read by the character typed.
inline constexpr std::optional<Key> KeyFromDom(std::string_view code, std::string_view key,
                                               bool altGraph = false) {
  using dom_keys::Suffix;
  if (altGraph) code = {};
  if (const auto i = Suffix(code, "Key", 'A', 'Z')) return LetterKey(static_cast<char>('A' + *i));
  if (const auto d = Suffix(code, "Digit", '0', '9')) return DigitKey(*d);
  if (const auto d = Suffix(code, "Numpad", '0', '9')) return DigitKey(*d);
  for (const DomKey& k : kDomKeys) {
    if (k.name == key) return k.key;
  }
  if (code.empty() || code == "Unidentified") {
    if (const auto i = Suffix(key, "", 'a', 'z')) return LetterKey(static_cast<char>('A' + *i));
    if (const auto i = Suffix(key, "", 'A', 'Z')) return LetterKey(static_cast<char>('A' + *i));
    if (const auto d = Suffix(key, "", '0', '9')) return DigitKey(*d);
  }
  return std::nullopt;
}

}  // namespace velquara
