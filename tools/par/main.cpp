// velquara-par: the pay sheet of every line count, exact over all stop combinations, and
// a simulator that plays the game's own routines to check it.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/Printable.h"
#include "tools/common/AtomicFile.h"
#include "tools/common/Output.h"
#include "tools/common/Version.h"
#include "tools/par/Arguments.h"
#include "tools/par/Page.h"
#include "tools/par/Report.h"
#include "tools/par/Sheet.h"
#include "tools/par/Simulate.h"

namespace {

// The name that starts every error message and that VersionText is given.
constexpr std::string_view kTool = "velquara-par";

// Printed after any argument error and for --help; the exit statuses it lists are the kPar
// constants that main and WriteReport return.
constexpr std::string_view kUsage =
    "usage: velquara-par [--json] [--lines N] [--threads N] [--simulate GAMES [--seed S]]\n"
    "       velquara-par --report FILE.html [--sessions N] [--seed S] [--threads N]\n"
    "  --json            the figures as a JSON array, one object per line count\n"
    "  --lines N         only N lines (1, 3, 5, 10, 15 or 20)\n"
    "  --threads N       worker threads (default 2)\n"
    "  --simulate GAMES  also play GAMES paid games per line count through the game's routines\n"
    "  --seed S          seed of the simulation (default 1)\n"
    "  --report FILE     write the sheet as one self-contained HTML page of charts\n"
    "  --sessions N      the report's simulated sessions (default 20000, 0 for none)\n"
    "  --help            print this and exit\n"
    "  --version         print the version and exit\n"
    "exit status: 0 every simulated return inside its interval (or no simulation), 1 one\n"
    "outside, 2 bad arguments, 3 too few games for an interval, 4 output (or the report)\n"
    "not written\n";

// The report as a page written whole, or the reason it could not be, in the tool's name.
int WriteReport(const velquara::par::Arguments& options) {
  using namespace velquara::par;
  // WriteReport is reached only when options.report holds a value, so the dereference rests on its
  // caller.
  const std::string& path = *options.report;
  // Found out before the simulations, not a few seconds after them.
  const std::size_t slash = path.rfind('/');
  // Keeps the trailing slash, so "out/r.html" gives "out/" and "/r.html" gives "/", while a bare
  // "r.html" checks the current folder ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // Needs write and search permission on the folder; passing this does not promise the later
  // write, whose failure WriteWholeFile still reports.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    std::cerr << kTool << ": cannot write "
              << "'" << velquara::Printable(path) << "'"
              << ": its folder cannot be written: " << std::strerror(errno) << '\n';
    return kParOutputFailed;
  }
  ReportOptions report;
  report.seed = options.seed;
  report.threads = options.threads;
  report.sessions = options.sessions;
  // The whole page is built in memory, simulations included, before the file is touched.
  const std::string page = ReportPage(GatherFigures(report));
  // An empty string back means the page was written; otherwise it holds the reason, printed after
  // the quoted path.
  const std::string fault = velquara::WriteWholeFile(path, page.data(), page.size());
  if (!fault.empty()) {
    std::cerr << kTool << ": cannot write "
              << "'" << velquara::Printable(path) << "'"
              << ": " << fault << '\n';
    return kParOutputFailed;
  }
  return kParOk;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquara::par;
  // Checked first, so that a usage message or --help text is never lost without a word on a closed
  // standard output.
  if (!velquara::StandardOutputOpen()) {
    std::cerr << kTool << ": standard output is closed\n";
    return kParOutputFailed;
  }
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.arguments) {
    std::cerr << kTool << ": " << parsed.error << '\n' << kUsage;
    return kParBadArguments;
  }
  const Arguments& options = *parsed.arguments;
  if (options.help || options.version) {
    // When both are given, --help wins.
    std::cout << (options.help ? std::string(kUsage) : velquara::VersionText(kTool));
    return velquara::StandardOutputWritten(std::cerr, kTool) ? kParOk : kParOutputFailed;
  }
  // A report run skips the sheets, the simulations and the interval check below; its exit status
  // is WriteReport's alone.
  if (options.report) return WriteReport(options);
  // The sheets follow the order of options.lines, the same order in which simulations are pushed,
  // so sheets[i] pairs with simulations[i] in the check at the end.
  const std::vector<Sheet> sheets = ComputeSheets({}, options.lines, options.threads);

  std::vector<Simulation> simulations;
  double seconds = 0;
  // The timing covers only the simulations, all line counts together.
  if (options.games) {
    const auto start = std::chrono::steady_clock::now();
    for (int lines : options.lines)
      simulations.push_back(Simulate(lines, *options.games, options.seed, options.threads));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  if (options.json) {
    PrintJson(std::cout, sheets, simulations);
  } else if (simulations.empty()) {
    PrintSheets(std::cout, sheets);
  } else {
    PrintSimulations(std::cout, sheets, simulations);
    // Flushed so the streamed table appears before the printf line, which goes through C stdio's
    // own buffer.
    std::cout.flush();
    // Every line count plays the same number of games, so the total is games times line counts:
    // 1000000 games over 6 counts gives 6000000.
    const double total =
        static_cast<double>(*options.games) * static_cast<double>(simulations.size());
    std::printf("%.0f paid games in %.2f s on %d threads: %.1f million paid games a second\n",
                total, seconds, options.threads, total / seconds / 1e6);
  }
  // An output failure is reported before the simulation verdict and takes its place.
  if (!velquara::StandardOutputWritten(std::cerr, kTool)) return kParOutputFailed;
  int status = kParOk;
  for (std::size_t i = 0; i < simulations.size(); ++i) {
    if (!simulations[i].HasInterval()) {
      // A missing interval only replaces a clean status; a return outside its interval overrides
      // any status that came before it, and nothing lowers it afterwards.
      if (status == kParOk) status = kParNoInterval;
    } else if (!simulations[i].Contains(sheets[i].rtpTotal)) {
      status = kParOutsideInterval;
    }
  }
  return status;
}
