#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace velquara::test {

Harness::Harness(std::uint64_t seed) : session(seed), game(session.Game()) {
  session.OnCue([this](std::string_view name) {
    cues.push_back({session.Frame(), std::string(name)});
  });
}

void Harness::Frames(std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) session.Compose();
}

void Harness::Settle(std::uint64_t max) {
  ASSERT_TRUE(session.Settle(max)) << "game did not settle";
}

void Harness::Press(ControlId id) {
  Click(id);
  Frames(1);
}

void Harness::Play(ControlId key, const std::array<int, 5>& stops) {
  session.ForceStops(stops);
  Press(key);
  Settle();
}

std::vector<std::string> Harness::CueNames() const {
  return CueNamesSince(0);
}

std::vector<std::string> Harness::CueNamesSince(std::size_t first) const {
  std::vector<std::string> names;
  for (std::size_t i = first; i < cues.size(); ++i) names.push_back(cues[i].name);
  return names;
}

std::uint64_t Harness::CountCues(std::string_view name) const {
  return static_cast<std::uint64_t>(
      std::count_if(cues.begin(), cues.end(), [&](const CueEvent& c) { return c.name == name; }));
}

ReplayResult Replay(std::string_view script, const ReplayOptions& options) {
  std::istringstream in{std::string(script)};
  std::ostringstream out;
  std::ostringstream err;
  ReplayResult result{RunScript(in, options, out, err), {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  return result;
}

}  // namespace velquara::test
