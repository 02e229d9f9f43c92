/*
 * Turns the par tool's command-line words into Arguments or one error message. --help and
 * --version may repeat; every other option may appear once, is checked against the known names,
 * and has its value validated as it is read. Rules between options are checked after the loop.
 * Errors are thrown as Bad and caught once at the end, so a failure returns no Arguments at all.
 */
#include "tools/par/Arguments.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/Printable.h"
#include "tools/par/Rules.h"

namespace velquara::par {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

struct Bad {
  std::string message;
};

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
  Arguments a;
  // Every playable line count by default; --lines replaces the list with its one count.
  a.lines.assign(kPlayableLines.begin(), kPlayableLines.end());
  std::set<std::string_view> given;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      if (arg == "--help" || arg == "-h") {
        a.help = true;
        continue;
      }
      if (arg == "--version") {
        a.version = true;
        continue;
      }
      const bool known = arg == "--json" || arg == "--lines" || arg == "--threads" ||
                         arg == "--simulate" || arg == "--seed" || arg == "--report" ||
                         arg == "--sessions";
      if (!known) throw Bad{"unknown argument " + Quoted(arg)};
      // A second value would silently overrule the first; which one was meant is not ours to
      // guess.
      if (!given.insert(arg).second) throw Bad{std::string(arg) + " is given twice"};
      if (arg == "--json") {
        a.json = true;
        continue;
      }
      // For example, a trailing "--seed" gives "--seed needs a value". Any following word is taken
      // as the value, even one that looks like an option.
      if (i + 1 >= args.size()) throw Bad{std::string(arg) + " needs a value"};
      const std::string_view value = args[++i];
      const std::string named = std::string(arg) + " " + Quoted(value);
      if (arg == "--lines") {
        int n = 0;
        if (!ParseNumber(value, n) ||
            std::find(kPlayableLines.begin(), kPlayableLines.end(), n) == kPlayableLines.end())
          throw Bad{named + ": the game plays 1, 3, 5, 10, 15 or 20 lines"};
        a.lines = {n};
      } else if (arg == "--threads") {
        if (!ParseNumber(value, a.threads) || a.threads < 1 || a.threads > 64)
          throw Bad{named + ": threads are a whole number from 1 to 64"};
      } else if (arg == "--simulate") {
        std::uint64_t games = 0;
        // Zero is refused; the upper bound is the type's own, since from_chars fails beyond it.
        if (!ParseNumber(value, games) || games == 0)
          throw Bad{named + ": games are a whole number from 1 to 18446744073709551615"};
        a.games = games;
      } else if (arg == "--report") {
        if (value.empty() || value.size() > 4095)
          throw Bad{named + ": the report's file is a path of 1 to 4095 bytes"};
        a.report = std::string(value);
      } else if (arg == "--sessions") {
        // Zero sessions is accepted; only the upper bound is checked.
        if (!ParseNumber(value, a.sessions) || a.sessions > kMostSessions)
          throw Bad{named + ": sessions are a whole number from 0 to " +
                    std::to_string(kMostSessions)};
      } else {
        if (!ParseNumber(value, a.seed))
          throw Bad{named + ": the seed is a whole number from 0 to 18446744073709551615"};
      }
    }
    // The seed is meaningful only when something simulates: --simulate or --report.
    if (given.contains("--seed") && !a.games && !a.report)
      throw Bad{"--seed seeds the simulation: give --simulate GAMES or --report FILE with it"};
    if (given.contains("--sessions") && !a.report)
      throw Bad{"--sessions belongs to the report: give --report FILE with it"};
    // The page shows every line count and its own simulations; the text sheet's options
    // would be silently ignored.
    for (const std::string_view other : {"--json", "--lines", "--simulate"}) {
      if (a.report && given.contains(other))
        throw Bad{std::string(other) + " does not go with --report"};
    }
  } catch (const Bad& bad) {
    // On failure the caller gets no Arguments, only the message.
    return {std::nullopt, bad.message};
  }
  return {a, {}};
}

}  // namespace velquara::par
