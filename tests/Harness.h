#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/replay/Script.h"
#include "tools/replay/Session.h"
#include "ui/ControlTable.h"

namespace velquara::test {

struct CueEvent {
  std::uint64_t frame;
  std::string name;
  bool operator==(const CueEvent&) const = default;
};

// A headless game with every cue recorded with its frame.
class Harness {
 public:
  explicit Harness(std::uint64_t seed = 1);

  Session session;
  Form1& game;

  std::vector<CueEvent> cues;

  void Click(ControlId id) { session.Click(id); }
  void Frames(std::uint64_t n);
  // Settles, failing the test if the game does not come to rest in `max` frames.
  void Settle(std::uint64_t max = 100000);
  // Clicks and composes the one frame in which the click is handled.
  void Press(ControlId id);
  // Forces the stops, presses the play key and settles (free games included).
  void Play(ControlId key, const std::array<int, 5>& stops);

  std::vector<std::string> CueNames() const;
  std::vector<std::string> CueNamesSince(std::size_t first) const;
  std::uint64_t CountCues(std::string_view name) const;
  std::uint64_t Frame() const { return session.Frame(); }
};

struct ReplayResult {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

// Runs a replay script in this process, as velquara-replay would.
ReplayResult Replay(std::string_view script, const ReplayOptions& options = {});

}  // namespace velquara::test
