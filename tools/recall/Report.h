#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Meters.h"
#include "rules/GameLog.h"
#include "rules/Records.h"

// The history as velquara-recall prints it: for people, or as JSON lines for programs.
namespace velquara::recall {

// `before` is the game played before this one, or null: the credit before is the meter the
// player saw, and the win the play key took in is told apart from it (SeenBefore).
std::string GameText(const GameLog& game, const GameLog* before);
std::string GameJson(const GameLog& game, const GameLog* before);
std::string MetersText(const AccountingMeters& meters);
std::string MetersJson(const AccountingMeters& meters);
// The player's records (rules/Records.h), as the RECORDS screen shows them.
std::string RecordsText(const Records& records);
std::string RecordsJson(const Records& records);

}  // namespace velquara::recall
