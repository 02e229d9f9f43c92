#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Meters.h"
#include "rules/GameLog.h"

// The history as velquara-recall prints it: for people, or as JSON lines for programs.
namespace velquara::recall {

std::string GameText(const GameLog& game);
std::string GameJson(const GameLog& game);
std::string MetersText(const AccountingMeters& meters);
std::string MetersJson(const AccountingMeters& meters);

}  // namespace velquara::recall
