#include "rules/Audit.h"

#include <limits>

#include "rules/StateCodec.h"

namespace velquara {

namespace {

constexpr std::uint64_t kStoreTop = std::numeric_limits<std::int64_t>::max();

bool MetersReadable(const AccountingMeters& m) {
  for (const auto& meter : kMeters) {
    if (m.*meter.second > kStoreTop) return false;
  }
  return true;
}

// A fresh game holding `meters` and the credit they account for: no win, nothing in play.
// The credit meter takes what it can; a credit past its top waits on the win meter, as a win
// the full credit meter left behind.
GameState CarriedGame(const AccountingMeters& meters, std::int64_t credit) {
  GameState s;
  s.Meters = meters;
  s.Credits = CapToMeter(credit);
  s.Win = static_cast<std::int32_t>(credit - s.Credits);
  s.WinCarried = s.Win;
  return s;
}

std::string Amount(std::uint64_t v) {
  return v > kStoreTop ? std::to_string(static_cast<std::int64_t>(v)) : std::to_string(v);
}

}  // namespace

std::optional<std::int64_t> AccountedCredit(const AccountingMeters& m) {
  if (!MetersReadable(m)) return std::nullopt;
  // Each meter is below 2^63, so two of them add up within 64 bits; the third may carry
  // past it, which the comparison catches.
  const std::uint64_t twoIn = m.creditIn + m.won;
  const std::uint64_t in = twoIn + m.gambleReturned;
  const std::uint64_t out = m.staked + m.gambleRisked;
  if (in < twoIn || in < out) return std::nullopt;
  const std::uint64_t credit = in - out;
  if (credit > 2 * static_cast<std::uint64_t>(kMeterMax)) return std::nullopt;
  return static_cast<std::int64_t>(credit);
}

KeptAudit AuditKept(const Saved& saved) {
  KeptAudit audit;
  const std::optional<std::int64_t> columns = AccountedCredit(saved.meters);
  GameState kept;
  const DecodeError error = DecodeState(saved.state, kept);
  std::string stateProblem;
  if (error != DecodeError::None) {
    stateProblem = std::string("the kept game is ") + DescribeDecodeError(error);
  } else if (const std::optional<std::int64_t> own = AccountedCredit(kept.Meters);
             !own || *own != std::int64_t{kept.Credits} + kept.Win) {
    stateProblem = "the kept game's credit is not what its meters account for";
  }

  std::string metersProblem;
  if (!MetersReadable(saved.meters)) {
    for (const auto& [name, field] : kMeters) {
      if (saved.meters.*field > kStoreTop && metersProblem.empty()) {
        metersProblem = "the " + std::string(name) + " meter reads " + Amount(saved.meters.*field);
      }
    }
  } else if (!columns) {
    metersProblem = "the meters account for a credit no meter can show";
  } else if (stateProblem.empty() && !(saved.meters == kept.Meters)) {
    metersProblem = "the meters kept beside the game are not the game's own";
  }

  if (stateProblem.empty() && metersProblem.empty()) {
    audit.state = kept;
  } else if (stateProblem.empty()) {
    audit.verdict = KeptAudit::Verdict::MetersDamaged;
    audit.problem = metersProblem;
    audit.state = kept;
  } else if (metersProblem.empty() && columns) {
    audit.verdict = KeptAudit::Verdict::StateDamaged;
    audit.problem = stateProblem;
    audit.state = CarriedGame(saved.meters, *columns);
  } else {
    audit.verdict = KeptAudit::Verdict::Lost;
    audit.problem = stateProblem + "; " + metersProblem;
  }
  return audit;
}

}  // namespace velquara
