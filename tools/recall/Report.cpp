#include "tools/recall/Report.h"

#include <ctime>

#include "display/PictureTable.h"
#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/Pays.h"
#include "game/Keys.h"
#include "platform/Store.h"

namespace velquara::recall {

namespace {

constexpr std::array<const char*, 5> kCardNames{"", "HEARTS", "DIAMONDS", "CLUBS", "SPADES"};

// Local time, as the player's clock showed it.
std::string When(TimeStamp ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

ReelStops StopsOf(const LoggedSpin& spin) {
  return {spin.stops(1), spin.stops(2), spin.stops(3), spin.stops(4), spin.stops(5)};
}

struct Spin {
  ReelStops stops;
  PayList pays;
  int count;
  std::uint8_t pyramids;
};

// The spin valued again from its stops, as the game valued it.
Spin Value(const GameLog& game, const LoggedSpin& spin, bool free) {
  const int k = free ? kFreeGameMultiplier : 1;
  Spin out{StopsOf(spin), {}, 0, 0};
  const Evaluation e = Evaluate(out.stops, game.lines, k * game.betPerLine, k * game.stake);
  out.count = ListPays(e.LineHits, e.pyramids, k * game.betPerLine, k * game.stake, out.pays);
  out.pyramids = e.pyramids;
  return out;
}

void SpinText(std::string& o, const GameLog& game, const LoggedSpin& spin, bool free) {
  const Spin v = Value(game, spin, free);
  o += "stops";
  for (int s : v.stops) o += " " + std::to_string(s);
  o += "   pays " + std::to_string(spin.pay) + "\n";
  for (int row = 0; row < 3; ++row) {
    o += "      ";
    for (int s : v.stops) {
      std::string name(SymbolName(WindowSymbol(s, row)));
      name.resize(10, ' ');
      o += name;
    }
    o += "\n";
  }
  for (int i = 0; i < v.count; ++i) {
    const SymbolPay& p = v.pays[static_cast<std::size_t>(i)];
    if (p.line == 0) {
      o += "      " + std::to_string(p.run) + " PYRAMIDS anywhere   " + std::to_string(p.credits) +
           "\n";
    } else {
      o += "      line " + std::to_string(p.line) + "   " + std::string(SymbolName(p.symbol)) +
           " x" + std::to_string(p.run) + "   " + std::to_string(p.credits) + "\n";
    }
  }
}

void SpinJson(std::string& o, const GameLog& game, const LoggedSpin& spin, bool free) {
  const Spin v = Value(game, spin, free);
  o += "{\"stops\":[";
  for (std::size_t r = 0; r < 5; ++r) o += (r ? "," : "") + std::to_string(v.stops[r]);
  o += "],\"symbols\":[";
  for (int row = 0; row < 3; ++row) {
    o += row ? ",[" : "[";
    for (std::size_t r = 0; r < 5; ++r)
      o += std::string(r ? "," : "") + "\"" +
           std::string(SymbolName(WindowSymbol(v.stops[r], row))) + "\"";
    o += "]";
  }
  o += "],\"pays\":[";
  for (int i = 0; i < v.count; ++i) {
    const SymbolPay& p = v.pays[static_cast<std::size_t>(i)];
    o += std::string(i ? "," : "") + "{\"line\":" + std::to_string(p.line) + ",\"symbol\":\"" +
         std::string(SymbolName(p.symbol)) + "\",\"run\":" + std::to_string(p.run) +
         ",\"credits\":" + std::to_string(p.credits) + "}";
  }
  o += "],\"pay\":" + std::to_string(spin.pay) + "}";
}

}  // namespace

std::string GameText(const GameLog& g) {
  std::string o = "GAME " + std::to_string(g.number) + "   " + When(g.time) + "\n";
  o += "  " + std::to_string(g.lines) + (g.lines == 1 ? " line x " : " lines x ") +
       std::to_string(g.betPerLine) + " = " + std::to_string(g.stake) + "   credit before " +
       std::to_string(g.creditBefore) + "   after " + std::to_string(g.CreditAfter()) + "\n";
  o += "  paid game   ";
  SpinText(o, g, g.game, false);
  if (g.freeGames > 0) {
    o += "  free games: " + std::to_string(g.freeGames) + " played, " + std::to_string(g.freePaid) +
         " paid\n";
    for (std::size_t i = 0; i < g.FreeGamesListed(); ++i) {
      o += "  free game " + std::to_string(i + 1) + "   ";
      SpinText(o, g, g.free[i], true);
    }
    if (g.freeGames > g.FreeGamesListed()) {
      o += "  (the " + std::to_string(g.freeGames - g.FreeGamesListed()) +
           " free games after these are counted and paid above, not listed)\n";
    }
  }
  for (std::size_t i = 0; i < g.cards; ++i) {
    const LoggedCard& c = g.gamble[i];
    o += "  gamble card " + std::to_string(i + 1) + ": " + std::string(kGuessKeys[c.guess].name) +
         " on " + kCardNames[c.card] + ", " + std::to_string(c.before) + " -> " +
         std::to_string(c.after) + "\n";
  }
  if (g.gambleRisked != 0 || g.gambleReturned != 0) {
    o += "  gamble: " + std::to_string(g.gambleRisked) + " risked, " +
         std::to_string(g.gambleReturned) + " returned\n";
  }
  return o;
}

std::string GameJson(const GameLog& g) {
  std::string o = "{\"number\":" + std::to_string(g.number) +
                  ",\"time\":" + std::to_string(g.time) + ",\"local_time\":\"" + When(g.time) +
                  "\",\"lines\":" + std::to_string(g.lines) +
                  ",\"bet_per_line\":" + std::to_string(g.betPerLine) +
                  ",\"stake\":" + std::to_string(g.stake) +
                  ",\"credit_before\":" + std::to_string(g.creditBefore) +
                  ",\"credit_after\":" + std::to_string(g.CreditAfter()) + ",\"game\":";
  SpinJson(o, g, g.game, false);
  o += ",\"free_games_played\":" + std::to_string(g.freeGames) +
       ",\"free_games_paid\":" + std::to_string(g.freePaid) + ",\"free_games\":[";
  for (std::size_t i = 0; i < g.FreeGamesListed(); ++i) {
    if (i) o += ",";
    SpinJson(o, g, g.free[i], true);
  }
  o += "],\"gamble\":[";
  for (std::size_t i = 0; i < g.cards; ++i) {
    const LoggedCard& c = g.gamble[i];
    o += std::string(i ? "," : "") + "{\"guess\":\"" + std::string(kGuessKeys[c.guess].name) +
         "\",\"card\":\"" + kCardNames[c.card] + "\",\"before\":" + std::to_string(c.before) +
         ",\"after\":" + std::to_string(c.after) + "}";
  }
  o += "],\"gamble_risked\":" + std::to_string(g.gambleRisked) +
       ",\"gamble_returned\":" + std::to_string(g.gambleReturned) + "}";
  return o;
}

std::string MetersText(const AccountingMeters& m) {
  std::string o = "METERS";
  for (const auto& [name, field] : kMeters)
    o += "   " + std::string(name) + " " + std::to_string(m.*field);
  return o + "\n";
}

std::string MetersJson(const AccountingMeters& m) {
  std::string o = "{\"meters\":{";
  bool first = true;
  for (const auto& [name, field] : kMeters) {
    std::string key(name);
    for (char& c : key) c = c == ' ' ? '_' : c;
    o += std::string(first ? "" : ",") + "\"" + key + "\":" + std::to_string(m.*field);
    first = false;
  }
  return o + "}}";
}

}  // namespace velquara::recall
