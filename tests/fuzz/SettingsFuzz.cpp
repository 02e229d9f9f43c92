// libFuzzer target: any bytes read as the player's settings. Settings that decode must
// encode and decode again to the same settings.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Repair.h"
#include "rules/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquara;
  using fuzz::Check;
  Settings settings;
  if (DecodeSettings(fuzz::WithChecksum(data, size), settings) != DecodeError::None) {
    Check(settings == Settings{});
    return 0;
  }
  Settings back;
  Check(DecodeSettings(EncodeSettings(settings), back) == DecodeError::None && back == settings);
  return 0;
}
