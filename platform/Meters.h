#pragma once

#include <cstdint>

namespace velquara {

// The accounting meters: 64-bit, only ever counted up, never cleared. Between them they
// account for every credit on the meters:
//   Credits + Win == creditIn - staked + won - gambleRisked + gambleReturned
struct AccountingMeters {
  std::uint64_t creditIn = 0;
  std::uint64_t staked = 0;
  std::uint64_t won = 0;             // game pays, free games included
  std::uint64_t gambleRisked = 0;    // wins taken into the gamble
  std::uint64_t gambleReturned = 0;  // what the gamble gave back
  std::uint64_t games = 0;
  std::uint64_t freeGames = 0;
  std::uint64_t gambles = 0;  // cards drawn
  bool operator==(const AccountingMeters&) const = default;
};

}  // namespace velquara
