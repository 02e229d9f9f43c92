// velquara-par: the pay sheet of every line count, exact over all stop combinations, and
// a simulator that plays the game's own routines to check it.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/par/Report.h"
#include "tools/par/Sheet.h"
#include "tools/par/Simulate.h"

namespace {

using velquara::par::kPlayableLines;

constexpr std::string_view kUsage =
    "usage: velquara-par [--json] [--lines N] [--threads N] [--simulate GAMES [--seed S]]\n"
    "  --json            the figures as a JSON array, one object per line count\n"
    "  --lines N         only N lines (1, 3, 5, 10, 15 or 20)\n"
    "  --threads N       worker threads (default 2)\n"
    "  --simulate GAMES  also play GAMES paid games per line count through the game's routines\n"
    "  --seed S          seed of the simulation (default 1)\n";

struct Options {
  bool json = false;
  std::vector<int> lines{kPlayableLines.begin(), kPlayableLines.end()};
  int threads = 2;
  std::optional<std::uint64_t> games;
  std::uint64_t seed = 1;
};

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    if (arg == "--json") {
      o.json = true;
      continue;
    }
    if (!hasValue) return std::nullopt;
    ++i;
    if (arg == "--lines") {
      int n = 0;
      if (!ParseNumber(value, n) ||
          std::find(kPlayableLines.begin(), kPlayableLines.end(), n) == kPlayableLines.end())
        return std::nullopt;
      o.lines = {n};
    } else if (arg == "--threads") {
      if (!ParseNumber(value, o.threads) || o.threads < 1 || o.threads > 64) return std::nullopt;
    } else if (arg == "--simulate") {
      std::uint64_t games = 0;
      if (!ParseNumber(value, games) || games == 0) return std::nullopt;
      o.games = games;
    } else if (arg == "--seed") {
      if (!ParseNumber(value, o.seed)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquara::par;
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const std::vector<Sheet> sheets = ComputeSheets({}, options->lines, options->threads);

  std::vector<Simulation> simulations;
  double seconds = 0;
  if (options->games) {
    const auto start = std::chrono::steady_clock::now();
    for (int lines : options->lines)
      simulations.push_back(Simulate(lines, *options->games, options->seed, options->threads));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  if (options->json) {
    PrintJson(std::cout, sheets, simulations);
  } else if (simulations.empty()) {
    PrintSheets(std::cout, sheets);
  } else {
    PrintSimulations(std::cout, sheets, simulations);
    const double total =
        static_cast<double>(*options->games) * static_cast<double>(simulations.size());
    std::printf("%.0f paid games in %.2f s on %d threads: %.1f million paid games a second\n",
                total, seconds, options->threads, total / seconds / 1e6);
  }
  bool allInside = true;
  for (std::size_t i = 0; i < simulations.size(); ++i)
    allInside &= simulations[i].Contains(sheets[i].rtpTotal);
  return allInside ? 0 : 1;
}
