/*
 * Turns the exact pay sheets and the simulation results into aligned text for people and into JSON
 * for programs. PrintSheets writes a summary table of every line count, the notes on free games
 * and the gamble, and then one detail block per sheet. PrintSimulations pairs each simulation with
 * the sheet of the same line count so the measured and exact returns sit side by side. PrintJson
 * writes one object per sheet, with any matching simulation nested inside it. All three build
 * their rows with Format and the small converters for odds, percents and JSON numbers, and write
 * straight to the given stream.
 */
#include "tools/par/Report.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace velquara::par {
namespace {

// Formats into a fixed 256-byte buffer; snprintf keeps at most 255 characters plus the terminator,
// so longer output is cut off rather than overrunning the buffer.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Maps a group index to its printed name by casting it to Symbol; any value outside the listed
// symbols falls through to "?".
std::string_view SymbolName(int group) {
  switch (static_cast<Symbol>(group)) {
    case Symbol::Tut: return "TUT";
    case Symbol::Scarab: return "SCARAB";
    case Symbol::Eye: return "EYE";
    case Symbol::Staff: return "STAFF";
    case Symbol::Necklace: return "NECKLACE";
    case Symbol::Ace: return "ACE";
    case Symbol::King: return "KING";
    case Symbol::Queen: return "QUEEN";
    case Symbol::Jack: return "JACK";
    case Symbol::Ten: return "TEN";
    case Symbol::Nine: return "NINE";
    case Symbol::Pyramid: return "PYRAMID";
  }
  return "?";
}

// Inverts a probability into odds rounded to whole games, so 0.004 gives "1 in 250"; a probability
// of zero or below reads "never".
std::string Odds(double p) {
  return p > 0 ? Format("1 in %.0f", 1.0 / p) : std::string("never");
}

// Fractions print as percents to two places, so 0.9612 gives "96.12%"; infinities and NaN print
// "unbounded" so that a diverging figure still fills its column.
std::string Percent(double x) {
  return std::isfinite(x) ? Format("%.2f%%", 100 * x) : std::string("unbounded");
}

// JSON has no infinity or NaN, so those become null; finite values keep ten significant digits.
std::string JsonNumber(double x) {
  return std::isfinite(x) ? Format("%.10g", x) : std::string("null");
}

// Why a simulation has no interval, for the lines after the table.
std::string NoInterval(const Simulation& sim) {
  const std::string at =
      "At " + std::to_string(sim.lines) + (sim.lines == 1 ? " line" : " lines") + ", ";
  // The cases are checked in order: too few games, then zero spread, then skewness. The last case
  // names the game count needed, so a skewness of 10 asks for 25 x 100 = 2500 games.
  if (sim.games < Simulation::kMinGamesForInterval) {
    return at + std::to_string(sim.games) + (sim.games == 1 ? " game is" : " games are") +
           " too few for an interval: it takes at least " +
           std::to_string(Simulation::kMinGamesForInterval) + ".";
  }
  if (sim.sd == 0) return at + "every game paid the same: too few games for an interval.";
  return at +
         Format("one game's award is so lopsided (skewness %.1f) that %llu games are too ",
                sim.skewness, static_cast<unsigned long long>(sim.games)) +
         Format(
             "few for an interval:\nthe measured return is near normal only past %.0f games "
             "(25 x the skewness squared).",
             25 * sim.skewness * sim.skewness);
}

// The header's column widths match the row format below, so changing one means changing the other.
void PrintSummary(std::ostream& out, std::span<const Sheet> sheets) {
  out << "Lines  Line pays  Pyramids  Free games   Return  Hit freq  Trigger   Games/trigger"
         "  Free share    SD  SD+free  VI 90%\n";
  for (const Sheet& s : sheets) {
    out << Format("%5d  %9s  %8s  %10s  %7s  %8s  %7s  %14.3f  %10s  %5.2f  %7.2f  %6.2f\n",
                  s.lines, Percent(s.rtpLines).c_str(), Percent(s.rtpScatter).c_str(),
                  Percent(s.rtpFree).c_str(), Percent(s.rtpTotal).c_str(),
                  Percent(s.hitFrequency).c_str(), Percent(s.triggerProbability).c_str(),
                  s.freeGamesPerTrigger, Percent(s.freeShare).c_str(), s.sd, s.sdWithFreeGames,
                  s.volatilityIndex);
  }
}

void PrintDetail(std::ostream& out, const Sheet& s) {
  out << "\n"
      << s.lines << (s.lines == 1 ? " line" : " lines")
      << ": each symbol's return by the run it is paid for (and how often)\n";
  out << Format("  %-9s", "Symbol");
  for (int k = 1; k <= 5; ++k) out << Format("  %-22s", Format("run of %d", k).c_str());
  out << "\n";
  for (int g = 0; g < kGroupCount; ++g) {
    out << Format("  %-9s", std::string(SymbolName(g)).c_str());
    for (std::size_t k = 1; k <= 5; ++k) {
      // Index k is the run length from 1 to 5; a run that pays nothing prints "-" instead of a
      // zero share.
      const Sheet::RunShare& r = s.symbols[static_cast<std::size_t>(g)][k];
      const std::string cell =
          r.rtp > 0 ? Format("%.3f%% (%s)", 100 * r.rtp, Odds(r.probability).c_str()) : "-";
      out << Format("  %-22s", cell.c_str());
    }
    out << "\n";
  }
  out << "  Biggest base-game awards (credits per credit a line; times the total bet):\n";
  for (const Sheet::TopAward& a : s.topAwards) {
    // The times-bet figure divides the credits by the line count, because the total bet is one
    // credit a line; 1000 credits at 20 lines shows 50.00 x bet.
    out << Format("    %6u  %8.2f x bet  %s\n", a.credits, static_cast<double>(a.credits) / s.lines,
                  Odds(a.probability).c_str());
  }
}

}  // namespace

void PrintSheets(std::ostream& out, std::span<const Sheet> sheets) {
  // An empty span prints nothing, which also keeps front() from being called on it; the
  // combination count comes from the first sheet.
  if (sheets.empty()) return;
  out << "Velquara pay sheet: all " << sheets.front().combinations
      << " combinations of stops valued exactly.\n"
         "Returns are per credit staked. Every pay scales with the bet per line, so the "
         "figures hold at any bet.\n\n";
  PrintSummary(out, sheets);
  out << "\nSD is one paid game's base-game pay in total bets; SD+free adds the free games it "
         "wins;\nVI 90% (the volatility index) is 1.645 x SD+free.\n"
         "Free games: 15 per trigger at trigger probability p. The free game that re-triggers "
         "is not\ncounted off, so each re-trigger adds 16 games: N = 15 + 16 R with E[R] = p "
         "E[N], hence\nE[N] = 15 / (1 - 16 p) (15 / (1 - 15 p) if it were counted off). Each "
         "free game pays 3 x\nthe base game, so the free games return p x E[N] x 3 x the "
         "base-game return.\n"
         "Gamble: colour wins 1/2 of the time and pays x2, suit 1/4 and pays x4; either guess "
         "returns\nthe stake on average, so gambling leaves the return unchanged (it only "
         "widens the swings).\n";
  for (const Sheet& s : sheets) PrintDetail(out, s);
}

void PrintSimulations(std::ostream& out, std::span<const Sheet> sheets,
                      std::span<const Simulation> simulations) {
  out << "Lines       Games   Measured  99% interval          Exact     Inside  Games/trigger "
         "(exact)  SD+free (exact)\n";
  for (const Simulation& sim : simulations) {
    // The exact sheet is the one with the same line count, or the last such sheet if several
    // match. With no match, the exact columns print 0, and a simulation that has an interval reads
    // NO.
    const Sheet* exact = nullptr;
    for (const Sheet& s : sheets) {
      if (s.lines == sim.lines) exact = &s;
    }
    // The measured free games per trigger is 0 when nothing triggered, so there is never a
    // division by zero.
    const double perTrigger = sim.triggers ? static_cast<double>(sim.freeGames) / sim.triggers : 0;
    const std::string interval = sim.HasInterval()
                                     ? Format("[%8.4f%%, %8.4f%%]", 100 * sim.low, 100 * sim.high)
                                     : Format("%-22s", "too few games");
    const char* inside = !sim.HasInterval()                       ? "-"
                         : exact && sim.Contains(exact->rtpTotal) ? "yes"
                                                                  : "NO";
    out << Format("%5d  %10llu  %8.4f%%  %s  %8.4f%%  %-6s  %7.3f (%.3f)  %6.2f (%.2f)\n",
                  sim.lines, static_cast<unsigned long long>(sim.games), 100 * sim.rtp,
                  interval.c_str(), exact ? 100 * exact->rtpTotal : 0.0, inside, perTrigger,
                  exact ? exact->freeGamesPerTrigger : 0.0, sim.sd,
                  exact ? exact->sdWithFreeGames : 0.0);
  }
  // The reasons for missing intervals come after the whole table so that its rows stay aligned.
  for (const Simulation& sim : simulations) {
    if (!sim.HasInterval()) out << NoInterval(sim) << '\n';
  }
}

void PrintJson(std::ostream& out, std::span<const Sheet> sheets,
               std::span<const Simulation> simulations) {
  out << "[";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const Sheet& s = sheets[i];
    // Every object but the first is preceded by a comma. gamble_return_factor is always written as
    // 1, which agrees with the note in PrintSheets that gambling leaves the return unchanged.
    out << (i ? ",\n " : "\n ") << "{\"lines\": " << s.lines
        << ", \"combinations\": " << s.combinations << ", \"rtp_lines\": " << JsonNumber(s.rtpLines)
        << ", \"rtp_scatter\": " << JsonNumber(s.rtpScatter)
        << ", \"rtp_base\": " << JsonNumber(s.rtpBase)
        << ", \"rtp_free\": " << JsonNumber(s.rtpFree)
        << ", \"rtp_total\": " << JsonNumber(s.rtpTotal)
        << ", \"hit_frequency\": " << JsonNumber(s.hitFrequency)
        << ", \"trigger_probability\": " << JsonNumber(s.triggerProbability)
        << ", \"free_games_per_trigger\": " << JsonNumber(s.freeGamesPerTrigger)
        << ", \"free_share\": " << JsonNumber(s.freeShare) << ", \"sd\": " << JsonNumber(s.sd)
        << ", \"sd_with_free_games\": " << JsonNumber(s.sdWithFreeGames)
        << ", \"volatility_index_90\": " << JsonNumber(s.volatilityIndex)
        << ", \"gamble_return_factor\": 1";
    out << ",\n  \"symbols\": {";
    for (int g = 0; g < kGroupCount; ++g) {
      out << (g ? ", " : "") << "\"" << SymbolName(g) << "\": [";
      for (std::size_t k = 1; k <= 5; ++k) {
        const Sheet::RunShare& r = s.symbols[static_cast<std::size_t>(g)][k];
        out << (k > 1 ? ", " : "") << "{\"run\": " << k
            << ", \"probability\": " << JsonNumber(r.probability)
            << ", \"rtp\": " << JsonNumber(r.rtp) << "}";
      }
      out << "]";
    }
    out << "},\n  \"top_awards\": [";
    for (std::size_t a = 0; a < s.topAwards.size(); ++a) {
      out << (a ? ", " : "") << "{\"credits_per_line_bet\": " << s.topAwards[a].credits
          << ", \"probability\": " << JsonNumber(s.topAwards[a].probability) << "}";
    }
    out << "]";
    // Each simulation whose line count matches this sheet is nested as a "simulation" member
    // before the object closes.
    for (const Simulation& sim : simulations) {
      if (sim.lines != s.lines) continue;
      // Without an interval there is nothing to contain the exact return, or to miss it.
      const char* contains = !sim.HasInterval()         ? "null"
                             : sim.Contains(s.rtpTotal) ? "true"
                                                        : "false";
      out << ",\n  \"simulation\": {\"games\": " << sim.games
          << ", \"rtp\": " << JsonNumber(sim.rtp) << ", \"skewness\": " << JsonNumber(sim.skewness)
          << ", \"ci99_low\": " << JsonNumber(sim.low)
          << ", \"ci99_high\": " << JsonNumber(sim.high) << ", \"contains_exact\": " << contains
          << "}";
    }
    out << "}";
  }
  out << "\n]\n";
}

}  // namespace velquara::par
