#pragma once

#include <array>
#include <string_view>

#include "platform/Input.h"
#include "rules/ControlTable.h"
#include "rules/Keys.h"

namespace velquara {

// What a key does: press a button, or one of the player's aids that no button offers.
enum class KeyAction : std::uint8_t {
  Press,       // the button named with it, when it is shown and enabled
  PlayAgain,   // the last play key used (20 LINES before any); stops spinning reels at once
  Close,       // the open screen or menu; never ends the game
  Help,        // the list of keys, shown and hidden
  Mute,        // sound off and on again at the volume it had
  VolumeUp,    // ten per cent louder
  VolumeDown,  // ten per cent softer
  FocusNext,   // the focus ring to the next button shown and enabled, in tab order
  FocusPrevious,
  PressFocused,  // the button in the focus ring
  Autoplay,      // starts autoplay, or stops it
  BetDown,       // the bet key below the bet in use
  BetUp,         // the bet key above it
  Window,        // the window's own (full screen), taken by the host; listed for the help
};

struct KeyBinding {
  Key key;
  KeyAction action;
  ControlId control;            // for Press
  std::string_view where;       // the help's heading this key is listed under
  std::string_view what;        // what the help says it does; rows without are not listed
  std::string_view label = {};  // the help's name for the key, where it is not the key's own
};

// Every key of the game, in the order the help lists them. A key may stand in several rows:
// the first whose button is shown and enabled is the one pressed. A key that stakes or moves
// money means that one thing on every screen (no other row has it), so a press that arrives
// a moment after its screen has gone never plays a game or puts in credit; a test holds
// the table to it.
// clang-format off
inline constexpr auto kKeyBindings = std::to_array<KeyBinding>({
  {Key::Space,        KeyAction::PlayAgain,     ControlId::cmdSpin,      "REELS", "PLAY, STOP THE REELS"},
  {Key::Enter,        KeyAction::PlayAgain,     ControlId::cmdSpin,      "REELS", "PLAY, RINGED KEY"},
  {Key::Digit1,       KeyAction::Press,         ControlId::cmdBet1,      "REELS", "BET 1 TO 20", "1-6"},
  {Key::Digit2,       KeyAction::Press,         ControlId::cmdBet2,      "", ""},
  {Key::Digit3,       KeyAction::Press,         ControlId::cmdBet3,      "", ""},
  {Key::Digit4,       KeyAction::Press,         ControlId::cmdBet5,      "", ""},
  {Key::Digit5,       KeyAction::Press,         ControlId::cmdBet10,     "", ""},
  {Key::Digit6,       KeyAction::Press,         ControlId::cmdBet20,     "", ""},
  {Key::Q,            KeyAction::Press,         ControlId::cmd1Line,     "REELS", "1 TO 20 LINES", "Q-Y"},
  {Key::W,            KeyAction::Press,         ControlId::cmd3Lines,    "", ""},
  {Key::E,            KeyAction::Press,         ControlId::cmd5Lines,    "", ""},
  {Key::R,            KeyAction::Press,         ControlId::cmd10Lines,   "", ""},
  {Key::T,            KeyAction::Press,         ControlId::cmd15Lines,   "", ""},
  {Key::Y,            KeyAction::Press,         ControlId::cmdSpin,      "", ""},
  {Key::C,            KeyAction::Press,         ControlId::Command1,     "REELS", "CREDIT"},
  {Key::D,            KeyAction::Press,         ControlId::cmdDouble,    "REELS", "DOUBLE"},
  {Key::A,            KeyAction::Autoplay,      ControlId::cmdAutoplay,  "REELS", "AUTOPLAY, STOP IT"},
  {Key::F10,          KeyAction::Press,         ControlId::cmdMenu,      "REELS", "MENU"},
  {Key::Digit1,       KeyAction::Press,         ControlId::cmdAuto10,    "AUTOPLAY", "10 TO 100 GAMES", "1-4"},
  {Key::Digit2,       KeyAction::Press,         ControlId::cmdAuto25,    "", ""},
  {Key::Digit3,       KeyAction::Press,         ControlId::cmdAuto50,    "", ""},
  {Key::Digit4,       KeyAction::Press,         ControlId::cmdAuto100,   "", ""},
  {Key::Digit5,       KeyAction::Press,         ControlId::cmdAutoNoLimit,    "AUTOPLAY", "STOP ON A WIN OVER", "5-8"},
  {Key::Digit6,       KeyAction::Press,         ControlId::cmdAutoLimit100,   "", ""},
  {Key::Digit7,       KeyAction::Press,         ControlId::cmdAutoLimit1000,  "", ""},
  {Key::Digit8,       KeyAction::Press,         ControlId::cmdAutoLimit10000, "", ""},
  {Key::A,            KeyAction::Autoplay,      ControlId::cmdAutoStart, "AUTOPLAY", "START", "A, SPACE"},
  {Key::V,            KeyAction::Press,         ControlId::cmdRed,       "GAMBLE", "RED"},
  {Key::B,            KeyAction::Press,         ControlId::cmdBlack,     "GAMBLE", "BLACK"},
  {Key::H,            KeyAction::Press,         ControlId::cmdHearts,    "GAMBLE", "HEARTS"},
  {Key::I,            KeyAction::Press,         ControlId::cmdDiamonds,  "GAMBLE", "DIAMONDS"},
  {Key::U,            KeyAction::Press,         ControlId::cmdClubs,     "GAMBLE", "CLUBS"},
  {Key::S,            KeyAction::Press,         ControlId::CmdSpades,    "GAMBLE", "SPADES"},
  {Key::K,            KeyAction::Press,         ControlId::cmdTakeWin,   "GAMBLE", "TAKE WIN"},
  {Key::P,            KeyAction::Press,         ControlId::cmdPayTable,  "MENU", "PAY TABLE"},
  {Key::L,            KeyAction::Press,         ControlId::cmdPaylines,  "MENU", "PAYLINES"},
  {Key::F,            KeyAction::Press,         ControlId::cmdReelSpeed, "MENU", "REEL SPEED"},
  {Key::O,            KeyAction::Press,         ControlId::cmdAbout,     "MENU", "ABOUT"},
  {Key::G,            KeyAction::Press,         ControlId::cmdRecall,    "MENU", "GAME RECALL"},
  {Key::N,            KeyAction::Press,         ControlId::cmdRecords,   "MENU", "RECORDS"},
  {Key::X,            KeyAction::Press,         ControlId::cmdExitGame,  "MENU", "EXIT GAME, ASKS FIRST"},
  {Key::Digit1,       KeyAction::Press,         ControlId::cmdRS1,       "MENU", "SPEED, FASTEST FIRST", "1-5"},
  {Key::Digit2,       KeyAction::Press,         ControlId::cmdRS2,       "", ""},
  {Key::Digit3,       KeyAction::Press,         ControlId::cmdRS3,       "", ""},
  {Key::Digit4,       KeyAction::Press,         ControlId::cmdRS4,       "", ""},
  {Key::Digit5,       KeyAction::Press,         ControlId::cmdRS5,       "", ""},
  {Key::PageDown,     KeyAction::Press,         ControlId::cmdRecallOlder,    "RECALL", "OLDER GAME"},
  {Key::PageUp,       KeyAction::Press,         ControlId::cmdRecallNewer,    "RECALL", "NEWER GAME"},
  {Key::LeftBracket,  KeyAction::Press,         ControlId::cmdRecallSpinBack, "RECALL", "FREE GAMES", "[ ]"},
  {Key::RightBracket, KeyAction::Press,         ControlId::cmdRecallSpinOn,   "", ""},
  {Key::Escape,       KeyAction::Close,         ControlId::cmdCloseMenu, "ANYWHERE", "CLOSE"},
  {Key::F1,           KeyAction::Help,          ControlId::cmdSpin,      "ANYWHERE", "THESE KEYS"},
  {Key::M,            KeyAction::Mute,          ControlId::cmdSpin,      "ANYWHERE", "SOUND OFF, ON"},
  {Key::Plus,         KeyAction::VolumeUp,      ControlId::cmdSpin,      "ANYWHERE", "LOUDER, SOFTER", "+ -"},
  {Key::Minus,        KeyAction::VolumeDown,    ControlId::cmdSpin,      "", ""},
  {Key::F11,          KeyAction::Window,        ControlId::cmdSpin,      "ANYWHERE", "FULL SCREEN (OR ALT+ENTER)"},
  {Key::Tab,          KeyAction::FocusNext,     ControlId::cmdSpin,      "ANYWHERE", "RING TO NEXT KEY"},
  {Key::Right,        KeyAction::FocusNext,     ControlId::cmdSpin,      "ANYWHERE", "RING ALONG THE KEYS", "ARROWS"},
  {Key::Down,         KeyAction::FocusNext,     ControlId::cmdSpin,      "", ""},
  {Key::Left,         KeyAction::FocusPrevious, ControlId::cmdSpin,      "", ""},
  {Key::Up,           KeyAction::FocusPrevious, ControlId::cmdSpin,      "", ""},
  // A game controller.
  {Key::PadA,         KeyAction::PlayAgain,     ControlId::cmdSpin,      "CONTROLLER", "PLAY, RINGED KEY", "A"},
  {Key::PadB,         KeyAction::Close,         ControlId::cmdCloseMenu, "CONTROLLER", "CLOSE", "B"},
  {Key::PadX,         KeyAction::Press,         ControlId::cmdDouble,    "CONTROLLER", "DOUBLE", "X"},
  {Key::PadY,         KeyAction::Press,         ControlId::Command1,     "CONTROLLER", "CREDIT", "Y"},
  {Key::PadStart,     KeyAction::Press,         ControlId::cmdMenu,      "CONTROLLER", "MENU", "START"},
  {Key::PadBack,      KeyAction::Autoplay,      ControlId::cmdAutoplay,  "CONTROLLER", "AUTOPLAY", "BACK"},
  {Key::PadRight,     KeyAction::FocusNext,     ControlId::cmdSpin,      "CONTROLLER", "RING ALONG THE KEYS", "D-PAD"},
  {Key::PadDown,      KeyAction::FocusNext,     ControlId::cmdSpin,      "", ""},
  {Key::PadLeft,      KeyAction::FocusPrevious, ControlId::cmdSpin,      "", ""},
  {Key::PadUp,        KeyAction::FocusPrevious, ControlId::cmdSpin,      "", ""},
  {Key::PadLeftShoulder,  KeyAction::BetDown,   ControlId::cmdSpin,      "CONTROLLER", "BET DOWN, UP", "L R"},
  {Key::PadRightShoulder, KeyAction::BetUp,     ControlId::cmdSpin,      "", ""},
});
// clang-format on

// Whether a row's press may stake or move money: play, credit in, double, a guess, take win,
// autoplay.
constexpr bool StakesOrMovesMoney(const KeyBinding& b) {
  switch (b.action) {
    case KeyAction::PlayAgain:
    case KeyAction::Autoplay: return true;
    case KeyAction::Press:
      return MovesMoney(b.control) || b.control == ControlId::cmdDouble ||
             b.control == ControlId::cmdTakeWin;
    default: return false;
  }
}

// A key with a row that stakes has no row that does anything else.
constexpr bool EachMoneyKeyMeansOneThing() {
  for (const KeyBinding& a : kKeyBindings) {
    if (!StakesOrMovesMoney(a)) continue;
    for (const KeyBinding& b : kKeyBindings) {
      if (b.key != a.key) continue;
      const bool same =
          b.action == a.action && (b.action != KeyAction::Press || b.control == a.control);
      if (!same) return false;
    }
  }
  return true;
}
static_assert(EachMoneyKeyMeansOneThing(),
              "a key that stakes or moves money on one screen may mean nothing else elsewhere");

}  // namespace velquara
