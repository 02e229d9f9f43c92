#include <algorithm>
#include <utility>

#include "game/Form1.h"
#include "rules/KeyMap.h"
#include "rules/Keys.h"

// Keys and a game controller: other ways to press the same buttons, through the same
// handlers as a click, and the player's aids (help, focus, volume, autoplay, quick stop).
namespace velquara {

namespace {

// The buttons in tab order, as a form would move its focus.
constexpr std::array<ControlId, kControlCount> kTabOrder = [] {
  std::array<ControlId, kControlCount> order{};
  for (std::size_t i = 0; i < kControlCount; ++i) order[i] = static_cast<ControlId>(i);
  std::sort(order.begin(), order.end(),
            [](ControlId a, ControlId b) { return Layout(a).tab < Layout(b).tab; });
  return order;
}();

}  // namespace

bool Form1::Pressable(ControlId id) const {
  return velquara::Pressable(state, Context(), id);
}

namespace {

bool EndsTheGame(ControlId id) {
  return id == ControlId::cmdExit || id == ControlId::cmdExitGame;
}

// After the card closes the gamble table by itself, a key that stakes is not taken for this
// long: it was meant for the table, and came a moment late.
constexpr std::int64_t kLateKeyMs = 600;

}  // namespace

void Form1::NoteGambleClosing() {
  if (gambleShown_ && state.GambleShown == kFalse) {
    gambleClosedAt_ = platform_.clock.TickCount();
  }
  gambleShown_ = state.GambleShown != kFalse;
}

void Form1::OnKey(const KeyPress& key) {
  NoteGambleClosing();
  // The question before the end takes the next key whatever it is: ENTER (the controller's A)
  // ends the game, any other key keeps it.
  if (const std::optional<ControlId> asked = std::exchange(aids_.askExit, std::nullopt)) {
    if ((key.key == Key::Enter || key.key == Key::PadA) && !key.repeat && Pressable(*asked)) {
      PlayerPress(*asked);
    }
    return;
  }
  // A key held down repeats; only the moves of the focus and the volume follow it.
  const bool repeats = std::any_of(kKeyBindings.begin(), kKeyBindings.end(), [&](const auto& b) {
    return b.key == key.key &&
           (b.action == KeyAction::FocusNext || b.action == KeyAction::FocusPrevious ||
            b.action == KeyAction::VolumeUp || b.action == KeyAction::VolumeDown);
  });
  if (key.repeat && !repeats) return;
  const bool late =
      gambleClosedAt_ >= 0 && platform_.clock.TickCount() - gambleClosedAt_ < kLateKeyMs;
  for (const KeyBinding& b : kKeyBindings) {
    if (late && b.key == key.key && StakesOrMovesMoney(b)) return;
    if (b.key == key.key && Act(b, key)) break;
  }
  SyncControls();
  KeepIfDue();
}

bool Form1::Act(const KeyBinding& b, const KeyPress& key) {
  if (b.action != KeyAction::Autoplay) StopAutoplay();
  switch (b.action) {
    case KeyAction::Press:
      if (!Pressable(b.control)) return false;
      KeyPressOf(b.control);
      return true;
    case KeyAction::PlayAgain:
      // Once the player steers by the ring, ENTER means the ringed key and nothing else: a
      // ring whose key went with its screen (a gamble lost while the card turned) is put
      // back on the keys there are, and that press plays no game.
      if (ringInUse_ && key.key != Key::Space) {
        if (aids_.focus && Pressable(*aids_.focus)) {
          KeyPressOf(*aids_.focus);
        } else {
          aids_.focus.reset();
          MoveFocus(1);
        }
        return true;
      }
      PlayAgain();
      return true;
    case KeyAction::Close: Close(); return true;
    case KeyAction::Help: aids_.help = !aids_.help; return true;
    case KeyAction::Mute:
      settings_.muted = !settings_.muted;
      ApplyVolume();
      return true;
    case KeyAction::VolumeUp:
    case KeyAction::VolumeDown: {
      const int step = b.action == KeyAction::VolumeUp ? 10 : -10;
      settings_.volume = static_cast<std::uint8_t>(std::clamp(settings_.volume + step, 0, 100));
      settings_.muted = false;
      ApplyVolume();
      return true;
    }
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
      // Only Tab, the page's own key for moving between its controls, leads out of the ring;
      // the arrows and the controller's pad go round it.
      MoveFocus(b.action == KeyAction::FocusNext && !key.shift ? 1 : -1, key.key == Key::Tab);
      return true;
    case KeyAction::PressFocused:
      if (!aids_.focus || !Pressable(*aids_.focus)) return false;
      KeyPressOf(*aids_.focus);
      return true;
    case KeyAction::Autoplay: return ToggleAutoplay();
    case KeyAction::Window: return false;
    case KeyAction::BetDown:
    case KeyAction::BetUp: {
      const auto at = std::find_if(kBetKeys.begin(), kBetKeys.end(), [this](const BetKey& k) {
        return k.betPerLine == state.BetPerLine;
      });
      const auto i = at - kBetKeys.begin() + (b.action == KeyAction::BetUp ? 1 : -1);
      if (at == kBetKeys.end() || i < 0 || i >= static_cast<long>(kBetKeys.size())) return true;
      const ControlId next = kBetKeys[static_cast<std::size_t>(i)].key;
      if (Pressable(next)) PlayerPress(next);
      return true;
    }
  }
  return false;
}

// A key may end the game only once the player has said so: the mouse's click on the mark
// ends it at once, as it always has, but a key is too easily pressed on the way to another.
void Form1::KeyPressOf(ControlId id) {
  if (EndsTheGame(id)) {
    aids_.askExit = id;
    return;
  }
  PlayerPress(id);
}

void Form1::PlayAgain() {
  // Spinning reels come to rest at once on the stops already drawn.
  if (rules::QuickStop(state)) return;
  // On the autoplay panel, play means start.
  if (Pressable(ControlId::cmdAutoStart)) {
    PlayerPress(ControlId::cmdAutoStart);
    return;
  }
  if (state.MenuShown || state.GambleShown || state.RunningLoop != FrameLoop::Main) return;
  // The count-up finishes before the next game takes the win in.
  rules::FinishCountUp(state, cues_);
  if (Pressable(lastPlayKey_)) PlayerPress(lastPlayKey_);
}

void Form1::Close() {
  if (aids_.help) {
    aids_.help = false;
    return;
  }
  for (ControlId id : {ControlId::cmdAutoClose, ControlId::cmdRecallClose,
                       ControlId::cmdRecordsClose, ControlId::cmdPTClose, ControlId::cmdPLClose,
                       ControlId::cmdAboutClose, ControlId::cmdCloseMenu, ControlId::cmdTakeWin}) {
    if (Pressable(id)) {
      PlayerPress(id);
      return;
    }
  }
  // The speed column closes by choosing the speed in use.
  for (const SpeedKey& k : kSpeedKeys) {
    if (k.speed == state.ReelSpeed && Pressable(k.key)) {
      PlayerPress(k.key);
      return;
    }
  }
}

void Form1::MoveFocus(int step, bool mayLeave) {
  SyncControls();
  ringInUse_ = true;
  // The ring starts on the game's keys, never on the ones that end it.
  const bool starting = !aids_.focus;
  const auto n = static_cast<int>(kTabOrder.size());
  int at = -1;
  if (aids_.focus) {
    at = static_cast<int>(std::find(kTabOrder.begin(), kTabOrder.end(), *aids_.focus) -
                          kTabOrder.begin());
  } else if (step < 0) {
    at = n;
  }
  for (int i = 1; i <= n; ++i) {
    const int j = ((at + step * i) % n + n) % n;
    const ControlId id = kTabOrder[static_cast<std::size_t>(j)];
    if (starting && EndsTheGame(id)) continue;
    if (Pressable(id)) {
      const bool past = at + step * i >= n || at + step * i < 0;
      if (past && !starting && mayLeave && ringLeaves_) {
        aids_.focus.reset();
        ringLeaves_(step);
        return;
      }
      aids_.focus = id;
      return;
    }
  }
  aids_.focus.reset();
}

void Form1::ApplyVolume() {
  platform_.sound.SetVolume(settings_.muted ? 0 : settings_.volume);
  aids_.volume = settings_.volume;
  aids_.muted = settings_.muted;
  aids_.volumeShownAt = platform_.clock.TickCount();
  settingsChangedAt_ = platform_.clock.TickCount();
}

void Form1::AfterPress() {
  // A ring on a button the press took away moves on to the first one there is.
  if (aids_.focus && !Pressable(*aids_.focus)) {
    aids_.focus.reset();
    MoveFocus(1);
  }
}

// ---- Autoplay: the last play key pressed again and again with the same bet and lines.

// The autoplay key and the controller's BACK: stop autoplay if it runs, start it from the
// open panel, or open the panel. False where none of it can be done, so that the key can
// mean something else there (ABOUT on the menu).
bool Form1::ToggleAutoplay() {
  if (autoplay_.Running()) {
    StopAutoplay();
    return true;
  }
  for (ControlId id : {ControlId::cmdAutoStart, ControlId::cmdAutoplay}) {
    if (Pressable(id)) {
      PlayerPress(id);
      return true;
    }
  }
  return false;
}

void Form1::cmdAutoplay_Click() {
  PlaySoundButton();
  aids_.autoplayPanel = true;
}

// The choices are the player's settings, kept between runs.
void Form1::AutoplayChoice_Click(ControlId id) {
  PlaySoundButton();
  for (const AutoplayChoice& c : kAutoplayGameKeys) {
    if (c.key == id) settings_.autoplayGames = static_cast<std::uint16_t>(c.value);
  }
  for (const AutoplayChoice& c : kAutoplayLimitKeys) {
    if (c.key == id) settings_.autoplayLimit = c.value;
  }
  aids_.autoplayGames = settings_.autoplayGames;
  aids_.autoplayLimit = settings_.autoplayLimit;
  settingsChangedAt_ = platform_.clock.TickCount();
}

void Form1::cmdAutoStart_Click() {
  PlaySoundButton();
  aids_.autoplayPanel = false;
  autoplay_.Start(aids_.autoplayGames, state);
}

void Form1::cmdAutoClose_Click() {
  PlaySoundButton();
  aids_.autoplayPanel = false;
}

void Form1::StopAutoplay() {
  autoplay_.Stop();
}

void Form1::OnMissedPress() {
  aids_.askExit.reset();
  StopAutoplay();
}

void Form1::AutoplayStep() {
  if (!autoplay_.Running()) return;
  if (const std::optional<ControlId> key =
          autoplay_.Step(state, Context(), lastPlayKey_, aids_.autoplayLimit)) {
    // The press is autoplay's own, not the player's: it does not stop autoplay.
    autoplay_.Pressed(state, Press(*key));
  }
}

}  // namespace velquara
