// libFuzzer target: any bytes read as a game's record from the history. A record that
// decodes must encode to the same bytes and decode to the same log, and everything the
// recall shows of it (the credit after, the amount won, the credit seen before the next game,
// the tool's text and JSON) must be worked out without overflow: UndefinedBehaviorSanitizer
// stops the run where it is not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Repair.h"
#include "rules/GameLogCodec.h"
#include "tools/recall/Report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquara;
  using fuzz::Check;
  const std::vector<std::uint8_t> bytes = fuzz::WithChecksum(data, size);
  GameLog log;
  if (DecodeGameLog(bytes, log) != DecodeError::None) {
    Check(log == GameLog{});  // a record that does not decode fills nothing
    return 0;
  }
  Check(EncodeGameLog(log) == bytes);
  GameLog back;
  Check(DecodeGameLog(EncodeGameLog(log), back) == DecodeError::None && back == log);

  // What a decoded record can show: amounts the two meters can hold between them.
  Check(log.CreditAfter() >= 0 && log.CreditAfter() <= kMostCredit);
  Check(log.Won() >= 0 && log.Won() <= kMostCredit);
  Check(!recall::GameText(log, nullptr).empty() && !recall::GameJson(log, nullptr).empty());
  // Read as the game before the next one, what it left splits that one's credit before in two
  // parts that are neither negative nor more than the whole.
  GameLog next = log;
  ++next.number;
  next.creditBefore = log.CreditAfter();
  const CreditSeen seen = SeenBefore(next, &log);
  Check(seen.credit >= 0 && seen.winTakenIn >= 0 &&
        seen.credit + seen.winTakenIn == next.creditBefore);
  Check(!recall::GameText(next, &log).empty() && !recall::GameJson(next, &log).empty());
  return 0;
}
