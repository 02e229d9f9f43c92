#pragma once

#include <string>

#include "platform/Store.h"

namespace velquara {

// Why `change` may not follow a store whose meters stand at `last` (null for an empty store),
// or an empty string when it may. Every backend asks the same question before writing.
inline std::string RefuseChange(const AccountingMeters* last, const Change& change) {
  if (change.game && change.game->number < 1) {
    return "a game is kept under a number from 1, not " + std::to_string(change.game->number);
  }
  if (last == nullptr) return {};
  for (const auto& [name, field] : kMeters) {
    if (change.meters.*field < last->*field) {
      return "the " + std::string(name) + " meter would go back from " +
             std::to_string(last->*field) + " to " + std::to_string(change.meters.*field);
    }
  }
  return {};
}

}  // namespace velquara
