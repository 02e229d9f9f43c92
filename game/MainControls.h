#pragma once

#include <array>

#include "ui/ControlTable.h"

namespace velquara {

// Switched together, in this order, while the reels spin and the free games run.
inline constexpr std::array<ControlId, 15> kMainControls{
    ControlId::cmdSpin,   ControlId::cmdMenu,   ControlId::cmdBet1,    ControlId::cmdBet2,
    ControlId::cmdBet3,   ControlId::cmdBet5,   ControlId::cmdBet10,   ControlId::cmdBet20,
    ControlId::cmdDouble, ControlId::Command1,  ControlId::cmd15Lines, ControlId::cmd10Lines,
    ControlId::cmd5Lines, ControlId::cmd3Lines, ControlId::cmd1Line,
};

}  // namespace velquara
