/*
 * Lists the window's buttons and timers. ControlId numbers each button by its place, and the row
 * at that place in kControls gives its name, rectangle, visibility at start and tab index, so
 * Index and Layout turn an id straight into its row. TimerId and kTimers pair up the same way, and
 * ControlByName goes from a name back to an id. The static_assert ties the last id to
 * kControlCount, so a button added to the enum needs a row at the same place in kControls.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Controls.h"

namespace velquara {

// The window's buttons, in form order. The artwork draws each face under its rectangle.
enum class ControlId : std::uint8_t {
  // The enumerators follow the rows of kControls one for one; reordering either alone gives ids
  // the wrong names and rectangles.
  cmdPTClose,
  cmdAboutClose,
  cmdPLClose,
  cmdRS5,
  cmdRS4,
  cmdRS3,
  cmdRS2,
  cmdRS1,
  cmdCloseMenu,
  cmdExitGame,
  cmdAbout,
  cmdReelSpeed,
  cmdPaylines,
  cmdPayTable,
  cmdTakeWin,
  cmdBlack,
  CmdSpades,
  cmdClubs,
  cmdRed,
  cmdDiamonds,
  cmdHearts,
  cmdMenu,
  cmdBet1,
  cmdBet2,
  cmdBet3,
  cmdBet5,
  cmd1Line,
  cmd3Lines,
  cmd5Lines,
  cmdDouble,
  cmd10Lines,
  cmd15Lines,
  cmdBet10,
  cmdBet20,
  Command1,
  cmdSpin,
  cmdExit,
  // The game's recall: its key on the menu, and the recall screen's own.
  cmdRecall,
  cmdRecallOlder,
  cmdRecallSpinBack,
  cmdRecallSpinOn,
  cmdRecallNewer,
  cmdRecallClose,
  // Autoplay: its key on the reel screen, and the panel that chooses how long and when to stop.
  cmdAutoplay,
  cmdAuto10,
  cmdAuto25,
  cmdAuto50,
  cmdAuto100,
  cmdAutoNoLimit,
  cmdAutoLimit100,
  cmdAutoLimit1000,
  cmdAutoLimit10000,
  cmdAutoStart,
  cmdAutoClose,
  // On the strip that says the game is not being kept: the player's choice to play on.
  cmdPlayUnsaved,
  // The player's records: their key on the menu, under the recall's, and the screen's CLOSE.
  cmdRecords,
  // Its row in kControls has the same rectangle as cmdRecallClose.
  cmdRecordsClose,
};

// kControls is sized by this: too many rows will not compile, too few leave empty rows at the end.
// Only the reel screen's main controls, EXIT and the autoplay key start visible, and the tab
// indices use 0 to 56 once each, from cmdExit at 0 and cmdSpin at 1.
inline constexpr std::size_t kControlCount = 57;

// name, x, y, w, h (pixels), visible at start, tab index
inline constexpr std::array<ButtonLayout, kControlCount> kControls{{
    {"cmdPTClose", 11, 330, 39, 135, false, 36},
    {"cmdAboutClose", 395, 557, 106, 32, false, 35},
    {"cmdPLClose", 324, 558, 154, 35, false, 34},
    {"cmdRS5", 183, 295, 54, 54, false, 33},
    {"cmdRS4", 183, 232, 54, 54, false, 32},
    {"cmdRS3", 183, 169, 54, 54, false, 31},
    {"cmdRS2", 183, 106, 54, 54, false, 30},
    {"cmdRS1", 183, 43, 54, 54, false, 29},
    {"cmdCloseMenu", 8, 356, 150, 133, false, 28},
    {"cmdExitGame", 9, 286, 151, 66, false, 27},
    {"cmdAbout", 10, 216, 151, 66, false, 26},
    {"cmdReelSpeed", 9, 146, 151, 66, false, 25},
    {"cmdPaylines", 9, 76, 151, 66, false, 24},
    {"cmdPayTable", 9, 6, 151, 66, false, 23},
    {"cmdTakeWin", 358, 500, 84, 70, false, 22},
    {"cmdBlack", 634, 541, 87, 37, false, 21},
    {"CmdSpades", 681, 491, 44, 37, false, 20},
    {"cmdClubs", 631, 491, 44, 37, false, 19},
    {"cmdRed", 79, 541, 87, 37, false, 18},
    {"cmdDiamonds", 127, 491, 44, 37, false, 17},
    {"cmdHearts", 77, 491, 44, 37, false, 16},
    {"cmdMenu", 16, 508, 33, 78, true, 15},
    {"cmdBet1", 61, 507, 93, 33, true, 14},
    {"cmdBet2", 166, 507, 93, 33, true, 13},
    {"cmdBet3", 272, 507, 93, 33, true, 12},
    {"cmdBet5", 376, 507, 93, 33, true, 11},
    {"cmd1Line", 61, 553, 93, 33, true, 10},
    {"cmd3Lines", 166, 552, 93, 33, true, 9},
    {"cmd5Lines", 271, 552, 93, 33, true, 8},
    {"cmdDouble", 691, 507, 93, 33, true, 7},
    {"cmd10Lines", 376, 552, 93, 33, true, 6},
    {"cmd15Lines", 481, 553, 93, 33, true, 5},
    {"cmdBet10", 481, 507, 93, 33, true, 4},
    {"cmdBet20", 586, 507, 93, 33, true, 3},
    {"Command1", 691, 552, 93, 33, true, 2},
    {"cmdSpin", 587, 552, 93, 33, true, 1},
    {"cmdExit", 0, 1, 57, 16, true, 0},
    {"cmdRecall", 172, 6, 151, 66, false, 37},
    {"cmdRecallOlder", 14, 540, 148, 48, false, 38},
    {"cmdRecallSpinBack", 170, 540, 148, 48, false, 39},
    {"cmdRecallSpinOn", 326, 540, 148, 48, false, 40},
    {"cmdRecallNewer", 482, 540, 148, 48, false, 41},
    {"cmdRecallClose", 652, 540, 134, 48, false, 42},
    {"cmdAutoplay", 722, 1, 76, 16, true, 43},
    {"cmdAuto10", 221, 222, 82, 40, false, 44},
    {"cmdAuto25", 313, 222, 82, 40, false, 45},
    {"cmdAuto50", 405, 222, 82, 40, false, 46},
    {"cmdAuto100", 497, 222, 82, 40, false, 47},
    {"cmdAutoNoLimit", 221, 312, 82, 40, false, 48},
    {"cmdAutoLimit100", 313, 312, 82, 40, false, 49},
    {"cmdAutoLimit1000", 405, 312, 82, 40, false, 50},
    {"cmdAutoLimit10000", 497, 312, 82, 40, false, 51},
    {"cmdAutoStart", 221, 378, 174, 44, false, 52},
    {"cmdAutoClose", 405, 378, 174, 44, false, 53},
    {"cmdPlayUnsaved", 562, 1, 156, 18, false, 54},
    {"cmdRecords", 172, 84, 151, 66, false, 55},
    {"cmdRecordsClose", 652, 540, 134, 48, false, 56},
}};

// The values index kTimers, so its rows must stay in this order.
enum class TimerId : std::uint8_t { timCardShow, DoubleTimer, TimerSScreen };

inline constexpr std::size_t kTimerCount = 3;

// TimerOn takes only DoubleTimer's `enabled` from these rows; the other two timers follow the
// state.
inline constexpr std::array<TimerSetting, kTimerCount> kTimers{{
    {"timCardShow", false, 1000},
    {"DoubleTimer", true, 0},
    {"TimerSScreen", true, 5000},
}};

constexpr std::size_t Index(ControlId id) {
  return static_cast<std::size_t>(id);
}
constexpr std::size_t Index(TimerId id) {
  return static_cast<std::size_t>(id);
}
// id must be a declared enumerator; a number at or past kControlCount cast to ControlId would
// index outside kControls.
constexpr const ButtonLayout& Layout(ControlId id) {
  return kControls[Index(id)];
}

// An exact, case-sensitive search over the names: "CmdSpades" finds the spades key, which keeps
// its capital, while "cmdSpades" finds nothing and returns nullopt.
constexpr std::optional<ControlId> ControlByName(std::string_view name) {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (name == kControls[i].name) return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

// Catches an enumerator added without raising kControlCount, or the reverse, as long as
// cmdRecordsClose stays last.
static_assert(Index(ControlId::cmdRecordsClose) + 1 == kControlCount);

}  // namespace velquara
