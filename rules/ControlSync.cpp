/*
 * Works out, from the game state and the player's context alone, whether each button is shown and
 * takes clicks and whether each timer runs, then pushes only the differences to the window.
 * ControlStateOf holds the rules; Pressable and SyncControls both go through it, so what a press
 * may do and what the window shows cannot disagree.
 */
#include "rules/ControlSync.h"

#include <algorithm>

#include "rules/ControlSets.h"
#include "rules/Keys.h"

namespace velquara {

namespace {

// In searches a plain list of ids; KeyOf searches a table whose rows carry a `key` member.
template <class List>
bool In(const List& list, ControlId id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

template <class Table>
bool KeyOf(const Table& table, ControlId id) {
  return std::any_of(table.begin(), table.end(), [id](const auto& k) { return k.key == id; });
}

}  // namespace

ControlState ControlStateOf(const GameState& s, ControlId id, const ControlContext& c) {
  const bool autoplayPanel = c.autoplayPanel;
  // A full screen open over the menu; while one is open the menu's entries are hidden.
  const bool screen = s.PayTableShown || s.PaylinesShown || s.AboutShown || s.ReelSpeedShown ||
                      s.RecallShown || c.records;
  const bool cardOnShow = s.CardShowTimerOn != kFalse;
  const bool reels = !s.GambleShown && !s.MenuShown;
  // The groups are tried in order and the first match decides. The main controls stay visible
  // during a spin but take clicks only in the main loop, so a spin or the free games grey them
  // out.
  if (In(kMainControls, id) || id == ControlId::cmdAutoplay) {
    return {reels && !autoplayPanel, s.RunningLoop == FrameLoop::Main};
  }
  if (In(kAutoplayPanelKeys, id)) return {reels && autoplayPanel, true};
  if (In(kMenuEntries, id)) return {s.MenuShown && !screen, true};
  if (In(kRecallKeys, id)) return {s.RecallShown != kFalse, true};
  if (KeyOf(kSpeedKeys, id)) return {s.ReelSpeedShown != kFalse, true};
  // The guesses show with the gamble table, but take no clicks while a card is on show.
  if (KeyOf(kGuessKeys, id)) return {s.GambleShown != kFalse, !cardOnShow};
  switch (id) {
    // EXIT hides under the menu and under the autoplay panel on the reel screen.
    case ControlId::cmdExit: return {!s.MenuShown && !(reels && autoplayPanel), true};
    case ControlId::cmdTakeWin: return {s.GambleShown && !cardOnShow, true};
    case ControlId::cmdPTClose: return {s.PayTableShown != kFalse, true};
    case ControlId::cmdPLClose: return {s.PaylinesShown != kFalse, true};
    case ControlId::cmdAboutClose: return {s.AboutShown != kFalse, true};
    case ControlId::cmdPlayUnsaved: return {c.offerUnsaved, true};
    // The records open over the menu, which stays behind them as it does behind the recall.
    case ControlId::cmdRecordsClose: return {s.MenuShown && c.records, true};
    // Any id not named above keeps the visibility kControls gives it at start and always takes
    // clicks.
    default: return {Layout(id).visible, true};
  }
}

bool Pressable(const GameState& s, const ControlContext& c, ControlId id) {
  const ControlState state = ControlStateOf(s, id, c);
  return state.visible && state.enabled;
}

bool TimerOn(const GameState& s, TimerId id) {
  switch (id) {
    case TimerId::timCardShow: return s.CardShowTimerOn != kFalse;
    case TimerId::TimerSScreen: return s.SplashTimerOn != kFalse;
    // DoubleTimer follows its fixed setting in kTimers, not the state.
    case TimerId::DoubleTimer: return kTimers[Index(id)].enabled;
  }
  return false;
}

void SyncControls(const GameState& s, IControls& controls, const ControlContext& c) {
  // Walks the ids by number, which holds because ControlId runs from 0 to kControlCount - 1
  // without gaps.
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    const ControlState want = ControlStateOf(s, id, c);
    if (controls.Visible(id) != want.visible) controls.SetVisible(id, want.visible);
    if (controls.Enabled(id) != want.enabled) controls.SetEnabled(id, want.enabled);
  }
  for (std::size_t i = 0; i < kTimerCount; ++i) {
    const auto id = static_cast<TimerId>(i);
    const bool want = TimerOn(s, id);
    if (controls.TimerEnabled(id) != want) controls.SetTimerEnabled(id, want);
  }
}

}  // namespace velquara
