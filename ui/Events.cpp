/*
 * Routes window events to Form1's handlers. OnClick sends each ControlId to its matching _Click
 * method, OnQuit ends the game through EndIt, and OnTimer sends each TimerId to its _Timer method.
 * Neither switch has a default, so an id without a case does nothing. A new control or timer needs
 * both a case here and its handler.
 */
#include "game/Form1.h"
#include "ui/ControlTable.h"

namespace velquara {

// Each case returns straight from its handler, so one click runs exactly one handler and nothing
// runs after the switch.
void Form1::OnClick(ControlId id) {
  switch (id) {
    case ControlId::cmdPTClose: return cmdPTClose_Click();
    case ControlId::cmdAboutClose: return cmdAboutClose_Click();
    case ControlId::cmdPLClose: return cmdPLClose_Click();
    case ControlId::cmdRS5: return cmdRS5_Click();
    case ControlId::cmdRS4: return cmdRS4_Click();
    case ControlId::cmdRS3: return cmdRS3_Click();
    case ControlId::cmdRS2: return cmdRS2_Click();
    case ControlId::cmdRS1: return cmdRS1_Click();
    case ControlId::cmdCloseMenu: return cmdCloseMenu_Click();
    case ControlId::cmdExitGame: return cmdExitGame_Click();
    case ControlId::cmdAbout: return cmdAbout_Click();
    case ControlId::cmdReelSpeed: return cmdReelSpeed_Click();
    case ControlId::cmdPaylines: return cmdPaylines_Click();
    case ControlId::cmdPayTable: return cmdPayTable_Click();
    case ControlId::cmdTakeWin: return cmdTakeWin_Click();
    case ControlId::cmdBlack: return cmdBlack_Click();
    case ControlId::CmdSpades: return CmdSpades_Click();
    case ControlId::cmdClubs: return cmdClubs_Click();
    case ControlId::cmdRed: return cmdRed_Click();
    case ControlId::cmdDiamonds: return cmdDiamonds_Click();
    case ControlId::cmdHearts: return cmdHearts_Click();
    case ControlId::cmdMenu: return cmdMenu_Click();
    case ControlId::cmdBet1: return cmdBet1_Click();
    case ControlId::cmdBet2: return cmdBet2_Click();
    case ControlId::cmdBet3: return cmdBet3_Click();
    case ControlId::cmdBet5: return cmdBet5_Click();
    case ControlId::cmd1Line: return cmd1Line_Click();
    case ControlId::cmd3Lines: return cmd3Lines_Click();
    case ControlId::cmd5Lines: return cmd5Lines_Click();
    case ControlId::cmdDouble: return cmdDouble_Click();
    case ControlId::cmd10Lines: return cmd10Lines_Click();
    case ControlId::cmd15Lines: return cmd15Lines_Click();
    case ControlId::cmdBet10: return cmdBet10_Click();
    case ControlId::cmdBet20: return cmdBet20_Click();
    case ControlId::Command1: return Command1_Click();
    case ControlId::cmdSpin: return cmdSpin_Click();
    case ControlId::cmdExit: return cmdExit_Click();
  }
}

// Closing the window ends the game as the close mark does.
void Form1::OnQuit() {
  EndIt();
}

// Only timCardShow and TimerSScreen reach a handler. Any pacing lives in those handlers, not in
// this dispatch.
void Form1::OnTimer(TimerId id) {
  switch (id) {
    case TimerId::timCardShow: return timCardShow_Timer();
    case TimerId::TimerSScreen: return TimerSScreen_Timer();
    case TimerId::DoubleTimer: return;  // never fires; it has no handler
  }
}

}  // namespace velquara
