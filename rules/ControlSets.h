#pragma once

#include <array>

#include "rules/ControlTable.h"

namespace velquara {

// The fifteen main controls: disabled together while the reels spin and the free games
// play, hidden together under the gamble table and the menu.
inline constexpr std::array<ControlId, 15> kMainControls{
    ControlId::cmdSpin,   ControlId::cmdMenu,   ControlId::cmdBet1,    ControlId::cmdBet2,
    ControlId::cmdBet3,   ControlId::cmdBet5,   ControlId::cmdBet10,   ControlId::cmdBet20,
    ControlId::cmdDouble, ControlId::Command1,  ControlId::cmd15Lines, ControlId::cmd10Lines,
    ControlId::cmd5Lines, ControlId::cmd3Lines, ControlId::cmd1Line,
};

// The menu's entries; the key that closes the menu always goes with them.
inline constexpr std::array<ControlId, 8> kMenuEntries{
    ControlId::cmdPayTable, ControlId::cmdPaylines,  ControlId::cmdReelSpeed, ControlId::cmdAbout,
    ControlId::cmdExitGame, ControlId::cmdCloseMenu, ControlId::cmdRecall,    ControlId::cmdRecords,
};

// The recall screen's keys.
inline constexpr std::array<ControlId, 5> kRecallKeys{
    ControlId::cmdRecallOlder, ControlId::cmdRecallSpinBack, ControlId::cmdRecallSpinOn,
    ControlId::cmdRecallNewer, ControlId::cmdRecallClose,
};

// The autoplay panel's keys.
inline constexpr std::array<ControlId, 10> kAutoplayPanelKeys{
    ControlId::cmdAuto10,        ControlId::cmdAuto25,         ControlId::cmdAuto50,
    ControlId::cmdAuto100,       ControlId::cmdAutoNoLimit,    ControlId::cmdAutoLimit100,
    ControlId::cmdAutoLimit1000, ControlId::cmdAutoLimit10000, ControlId::cmdAutoStart,
    ControlId::cmdAutoClose,
};

}  // namespace velquara
