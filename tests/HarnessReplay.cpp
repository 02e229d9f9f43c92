/*
 * Runs a replay script in memory: the script text goes through a string stream into RunScript, and
 * standard output comes back split into lines.
 */
#include <sstream>

#include "Harness.h"

namespace velquara::test {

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
