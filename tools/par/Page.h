#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/par/Sessions.h"
#include "tools/par/Sheet.h"

namespace velquara::par {

struct ReportOptions {
  std::uint64_t seed = 1;
  int threads = 2;
  std::uint64_t sessions = 20000;  // none leaves the sessions out
  std::uint64_t spreadGames = 2'000'000;
};

// Everything the page shows, gathered before a byte of it is written.
struct ReportFigures {
  std::vector<Sheet> sheets;  // every playable line count, exact
  PaySpread spread;           // one game's pay with its free games at 20 lines, simulated
  std::optional<SessionSummary> sessions;
  std::uint64_t seed = 1;
  int threads = 2;
};

// The exact sheets, the simulated spread and (when asked for) the sessions.
ReportFigures GatherFigures(const ReportOptions& options);

// One self-contained HTML page of charts: inline style, SVG drawn here, nothing fetched.
std::string ReportPage(const ReportFigures& figures);

}  // namespace velquara::par
