#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Store.h"
#include "rules/GameState.h"

namespace velquara {

// The credit the accounting meters stand for: credit in, less what was staked, with what was
// won, less what went into the gamble, with what came back from it. Nothing when a meter is
// past what a store can hold (it reads back negative) or the sum is not a credit the meters
// can show (below 0, or past the credit and win meters' tops together).
std::optional<std::int64_t> AccountedCredit(const AccountingMeters& meters);

// What a store's last commit is worth, checked before any of it is believed: the game in
// progress must decode, its credit must be the one its meters account for, and the meters kept
// beside it must be the same meters.
struct KeptAudit {
  enum class Verdict : std::uint8_t {
    Sound,          // the game comes back as kept
    StateDamaged,   // the game does not decode or does not add up; the meters do
    MetersDamaged,  // the meters beside it are not the game's; the game adds up
    Lost,           // neither checks out: nothing of it can be trusted
  };
  Verdict verdict = Verdict::Sound;
  std::string problem;  // why it is not sound, in words for a message
  // What comes back: the kept game when it is sound or when only its meters were damaged; for
  // a damaged game, a fresh one holding the meters and the credit they account for.
  std::optional<GameState> state;
};

KeptAudit AuditKept(const Saved& saved);

}  // namespace velquara
