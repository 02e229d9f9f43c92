/*
 * Drives the menu screens by showing or hiding groups of controls and setting the matching Shown
 * flags on Form1. The play keys, the menu entries with their close key, and the reel-speed keys
 * each form a set that is shown or hidden together. Opening the menu hides the play keys, cmdMenu
 * and cmdExit, and closing it restores them. Each page (pay table, paylines, about, reel speed)
 * hides the menu entries while its own close or choice keys show, and leaving the page brings them
 * back. Every handler plays the button sound first.
 */
#include <array>

#include "game/Form1.h"
#include "ui/ControlTable.h"

namespace velquara {

namespace {

constexpr std::array<ControlId, 14> kPlaySet{
    ControlId::cmdBet1,   ControlId::cmdBet2,    ControlId::cmdBet3,    ControlId::cmdBet5,
    ControlId::cmdBet10,  ControlId::cmdBet20,   ControlId::cmdDouble,  ControlId::Command1,
    ControlId::cmdSpin,   ControlId::cmd15Lines, ControlId::cmd10Lines, ControlId::cmd5Lines,
    ControlId::cmd3Lines, ControlId::cmd1Line,
};

constexpr std::array<ControlId, 5> kMenuSet{
    ControlId::cmdPayTable, ControlId::cmdPaylines, ControlId::cmdReelSpeed,
    ControlId::cmdAbout,    ControlId::cmdExitGame,
};

// ShowSpeedSet shows these keys only while the reel-speed page is open.
constexpr std::array<ControlId, 5> kSpeedSet{
    ControlId::cmdRS1, ControlId::cmdRS2, ControlId::cmdRS3, ControlId::cmdRS4, ControlId::cmdRS5,
};

}  // namespace

void Form1::ShowPlaySet(bool visible) {
  for (ControlId id : kPlaySet) SetVisible(id, visible);
}

// The menu entries always go together with the key that closes the menu.
void Form1::ShowMenuSet(bool visible) {
  for (ControlId id : kMenuSet) SetVisible(id, visible);
  SetVisible(ControlId::cmdCloseMenu, visible);
}

void Form1::ShowSpeedSet(bool visible) {
  for (ControlId id : kSpeedSet) SetVisible(id, visible);
}

void Form1::cmdMenu_Click() {
  PlaySoundButton();
  // cmdMenu and cmdExit are in neither set, so they are toggled on their own. cmdCloseMenu takes
  // cmdMenu's place while the menu is open.
  SetVisible(ControlId::cmdMenu, false);
  ShowPlaySet(false);
  SetVisible(ControlId::cmdExit, false);
  MenuShown = kTrue;
  ShowMenuSet(true);
}

void Form1::cmdCloseMenu_Click() {
  PlaySoundButton();
  SetVisible(ControlId::cmdMenu, true);
  ShowPlaySet(true);
  SetVisible(ControlId::cmdExit, true);
  MenuShown = kFalse;
  ShowMenuSet(false);
}

void Form1::cmdPayTable_Click() {
  PlaySoundButton();
  PayTableShown = kTrue;
  SetVisible(ControlId::cmdPTClose, true);
  ShowMenuSet(false);
}

void Form1::cmdPTClose_Click() {
  PlaySoundButton();
  PayTableShown = kFalse;
  SetVisible(ControlId::cmdPTClose, false);
  ShowMenuSet(true);
}

void Form1::cmdPaylines_Click() {
  PlaySoundButton();
  PaylinesShown = kTrue;
  SetVisible(ControlId::cmdPLClose, true);
  ShowMenuSet(false);
}

void Form1::cmdPLClose_Click() {
  PlaySoundButton();
  PaylinesShown = kFalse;
  SetVisible(ControlId::cmdPLClose, false);
  ShowMenuSet(true);
}

void Form1::cmdAbout_Click() {
  PlaySoundButton();
  AboutShown = kTrue;
  SetVisible(ControlId::cmdAboutClose, true);
  ShowMenuSet(false);
}

void Form1::cmdAboutClose_Click() {
  PlaySoundButton();
  AboutShown = kFalse;
  SetVisible(ControlId::cmdAboutClose, false);
  ShowMenuSet(true);
}

void Form1::cmdReelSpeed_Click() {
  PlaySoundButton();
  ShowSpeedSet(true);
  ReelSpeedShown = kTrue;
  ShowMenuSet(false);
}

// Shared by the five speed keys. It stores the value, closes the speed page and shows the menu
// entries again, so the menu stays open after a choice.
void Form1::ChooseReelSpeed(std::uint8_t speed) {
  PlaySoundButton();
  ReelSpeed = speed;
  ShowSpeedSet(false);
  ReelSpeedShown = kFalse;
  ShowMenuSet(true);
}

// Lower key numbers give higher values: RS1 sets 70 and RS5 sets 30.
void Form1::cmdRS1_Click() {
  ChooseReelSpeed(70);
}
void Form1::cmdRS2_Click() {
  ChooseReelSpeed(60);
}
void Form1::cmdRS3_Click() {
  ChooseReelSpeed(50);
}
void Form1::cmdRS4_Click() {
  ChooseReelSpeed(40);
}
void Form1::cmdRS5_Click() {
  ChooseReelSpeed(30);
}

// The timer only records the clock reading at its latest firing.
void Form1::TimerSScreen_Timer() {
  SplashTime = platform_.clock.Now();
}

}  // namespace velquara
