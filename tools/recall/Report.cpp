/*
 * Formats recalled game logs, accounting meters and player records as plain text for people or as
 * JSON for programs. Each paid spin and each listed free spin is revalued from its logged stops
 * through Revalue, so the window symbols and the separate pays come from the game's own
 * evaluation, while the total shown is the logged pay. The credit before a game comes from
 * SeenBefore given the previous game, which keeps the win the play key took in apart from it. The
 * text and JSON builders walk the same fields in the same order, and the JSON builders write into
 * a string through a JsonWriter whose opens and Closes must pair.
 */
#include "tools/recall/Report.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "display/PictureTable.h"
#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/Pays.h"
#include "platform/Store.h"
#include "rules/Keys.h"
#include "tools/common/Json.h"

namespace velquara::recall {

namespace {

// "line 2   TUT x3   5", "3 PYRAMIDS anywhere   40".
constexpr PayWording kReportWording{"line ", "   ", "   ", " PYRAMIDS anywhere   "};

// Indexed by the logged card value, so card values 1 to 4 reach their names directly.
constexpr std::array<const char*, 5> kCardNames{"", "HEARTS", "DIAMONDS", "CLUBS", "SPADES"};

// Local time, as the player's clock showed it.
std::string When(TimeStamp ms) {
  // Milliseconds are truncated to whole seconds: 12345 ms prints as the 12th second.
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  // localtime_r fills this with the machine's own time zone without sharing a static buffer.
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Appends one spin: its stops and logged pay on one line, then the three window rows with one
// padded name per stop, then one line per pay found by revaluing the stops.
void SpinText(std::string& o, const GameLog& game, const LoggedSpin& spin, bool free) {
  const RecalledSpin v = Revalue(game, spin, free);
  o += "stops";
  for (int s : v.stops) {
    o += ' ';
    o += std::to_string(s);
  }
  // The logged spin.pay is printed, not a sum of the revalued pays.
  o += "   pays " + std::to_string(spin.pay) + "\n";
  for (int row = 0; row < 3; ++row) {
    o += "      ";
    for (int s : v.stops) {
      std::string name(SymbolName(WindowSymbol(s, row)));
      // resize pads a short name with spaces to a 10-character column and cuts a longer one to 10.
      name.resize(10, ' ');
      o += name;
    }
    o += "\n";
  }
  // Only the first v.count entries of pays are filled.
  for (int i = 0; i < v.count; ++i) {
    const SymbolPay& p = v.pays[static_cast<std::size_t>(i)];
    o += "      ";
    o += DescribePay(p, SymbolName(p.symbol), kReportWording).View();
    o += "\n";
  }
}

// The JSON form of SpinText: symbols is an array of three rows, each holding one name per stop.
void SpinJson(JsonWriter& j, const GameLog& game, const LoggedSpin& spin, bool free) {
  const RecalledSpin v = Revalue(game, spin, free);
  j.OpenObject();
  j.Key("stops").Numbers(v.stops);
  j.Key("symbols").OpenArray();
  for (int row = 0; row < 3; ++row) {
    j.OpenArray();
    for (const int s : v.stops) j.String(SymbolName(WindowSymbol(s, row)));
    j.Close();
  }
  j.Close();
  j.Key("pays").OpenArray();
  for (int i = 0; i < v.count; ++i) {
    const SymbolPay& p = v.pays[static_cast<std::size_t>(i)];
    j.OpenObject();
    j.Key("line").Number(p.line);
    j.Key("symbol").String(SymbolName(p.symbol));
    j.Key("run").Number(p.run);
    j.Key("credits").Number(p.credits);
    j.Close();
  }
  j.Close();
  j.Key("pay").Number(spin.pay);
  j.Close();
}

}  // namespace

std::string GameText(const GameLog& g, const GameLog* before) {
  const CreditSeen seen = SeenBefore(g, before);
  std::string o = "GAME " + std::to_string(g.number) + "   " + When(g.time) + "\n";
  o += "  " + std::to_string(g.lines) + (g.lines == 1 ? " line x " : " lines x ") +
       std::to_string(g.betPerLine) + " = " + std::to_string(g.stake) + "   credit before " +
       std::to_string(seen.credit);
  // Shown only when the play key took a win in; zero leaves it out.
  if (seen.winTakenIn > 0) o += "   win taken in " + std::to_string(seen.winTakenIn);
  o += "   after " + std::to_string(g.CreditAfter()) + "\n";
  o += "  paid game   ";
  SpinText(o, g, g.game, false);
  if (g.freeGames > 0) {
    o += "  free games: " + std::to_string(g.freeGames) + " played, " + std::to_string(g.freePaid) +
         " paid\n";
    // FreeGamesListed can be fewer than freeGames; only the listed spins have logs to print.
    for (std::size_t i = 0; i < g.FreeGamesListed(); ++i) {
      o += "  free game " + std::to_string(i + 1) + "   ";
      SpinText(o, g, g.free[i], true);
    }
    // If 25 free games were played and 20 are listed, this prints "the 5 free games after these
    // ...".
    if (g.freeGames > g.FreeGamesListed()) {
      o += "  (the " + std::to_string(g.freeGames - g.FreeGamesListed()) +
           " free games after these are counted and paid above, not listed)\n";
    }
  }
  for (std::size_t i = 0; i < g.cards; ++i) {
    const LoggedCard& c = g.gamble[i];
    // c.guess and c.card index the tables directly, so the decoded log is expected to hold values
    // inside them.
    o += "  gamble card " + std::to_string(i + 1) + ": " + std::string(kGuessKeys[c.guess].name) +
         " on " + kCardNames[c.card] + ", " + std::to_string(c.before) + " -> " +
         std::to_string(c.after) + "\n";
  }
  // The summary line is left out when nothing was risked and nothing returned.
  if (g.gambleRisked != 0 || g.gambleReturned != 0) {
    o += "  gamble: " + std::to_string(g.gambleRisked) + " risked, " +
         std::to_string(g.gambleReturned) + " returned\n";
  }
  return o;
}

std::string GameJson(const GameLog& g, const GameLog* before) {
  const CreditSeen seen = SeenBefore(g, before);
  std::string o;
  JsonWriter j(o);
  j.OpenObject();
  j.Key("number").Number(g.number);
  // Raw milliseconds sit beside local_time, so programs need not parse the formatted text.
  j.Key("time").Number(g.time);
  j.Key("local_time").String(When(g.time));
  j.Key("lines").Number(g.lines);
  j.Key("bet_per_line").Number(g.betPerLine);
  j.Key("stake").Number(g.stake);
  j.Key("credit_before").Number(seen.credit);
  // Always present in JSON, even when zero, unlike the text form.
  j.Key("win_taken_in").Number(seen.winTakenIn);
  j.Key("credit_after").Number(g.CreditAfter());
  j.Key("game");
  SpinJson(j, g, g.game, false);
  j.Key("free_games_played").Number(g.freeGames);
  j.Key("free_games_paid").Number(g.freePaid);
  j.Key("free_games").OpenArray();
  // Only listed free spins are in the array, so free_games_played can exceed its length.
  for (std::size_t i = 0; i < g.FreeGamesListed(); ++i) SpinJson(j, g, g.free[i], true);
  j.Close();
  j.Key("gamble").OpenArray();
  for (std::size_t i = 0; i < g.cards; ++i) {
    const LoggedCard& c = g.gamble[i];
    j.OpenObject();
    j.Key("guess").String(kGuessKeys[c.guess].name);
    j.Key("card").String(kCardNames[c.card]);
    j.Key("before").Number(c.before);
    j.Key("after").Number(c.after);
    j.Close();
  }
  j.Close();
  j.Key("gamble_risked").Number(g.gambleRisked);
  j.Key("gamble_returned").Number(g.gambleReturned);
  j.Close();
  return o;
}

std::string MetersText(const AccountingMeters& m) {
  std::string o = "METERS";
  // kMeters pairs each display name with a pointer to an AccountingMeters member, read through
  // m.*field.
  for (const auto& [name, field] : kMeters)
    o += "   " + std::string(name) + " " + std::to_string(m.*field);
  return o + "\n";
}

std::string MetersJson(const AccountingMeters& m) {
  std::string o;
  JsonWriter j(o);
  j.OpenObject();
  j.Key("meters").OpenObject();
  for (const auto& [name, field] : kMeters) {
    std::string key(name);
    // Spaces become underscores so each name works as a JSON key: a name such as "coins in"
    // becomes "coins_in".
    for (char& c : key) c = c == ' ' ? '_' : c;
    j.Key(key).Number(m.*field);
  }
  j.Close();
  j.Close();
  return o;
}

namespace {

// One decimal place: 0.9634 prints "96.3%".
std::string Percent(double fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", fraction * 100);
  return text;
}

std::string Lower(std::string text) {
  // ASCII letters only, so the result never depends on the locale.
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// An amount of zero or less means no record has been set yet.
std::string Best(const RecordGame& g, const std::string& what) {
  if (g.amount <= 0) return "none yet\n";
  return what + ", game " + std::to_string(g.number) + " at " + When(g.time) + "\n";
}

void BestJson(JsonWriter& j, std::string_view key, const RecordGame& g) {
  j.Key(key);
  if (g.amount <= 0) {
    // No record is written as an empty object rather than as zeros.
    j.OpenObject().Close();
    return;
  }
  j.OpenObject();
  j.Key("amount").Number(g.amount);
  j.Key("game").Number(g.number);
  j.Key("time").Number(g.time);
  j.Close();
}

std::string_view StandingName(Standing s) {
  switch (s) {
    case Standing::NoGames: return "no_games";
    case Standing::Above: return "above";
    case Standing::Below: return "below";
    case Standing::Level: return "level";
  }
  // Reached only when s holds a value outside the four named ones.
  return "no_games";
}

}  // namespace

std::string RecordsText(const Records& r) {
  std::string o;
  o += "From the accounting meters, every game played:\n";
  o += "  games            " + std::to_string(r.games) + "\n";
  o += "  free games       " + std::to_string(r.freeGames) + "\n";
  o += "  gamble cards     " + std::to_string(r.gambles) + "\n";
  o += "  time played      " + Lower(DescribeSeconds(r.secondsPlayed)) + "\n";
  // The meter return is printed only when games were played; with none, a dash.
  o += "  return           " + (r.games == 0 ? std::string("-") : Percent(r.meterReturn)) +
       " (won and gamble returned against staked and gamble risked)\n";
  o += "From the history, the last " + std::to_string(r.historyGames) +
       (r.historyGames == 1 ? " game" : " games") + " it keeps:\n";
  o += "  biggest win      " + Best(r.biggestWin, std::to_string(r.biggestWin.amount));
  o += "  most free games  " +
       Best(r.mostFreeGames, std::to_string(r.mostFreeGames.amount) + " from one trigger");
  o += "  best gamble      " +
       Best(r.bestGamble, std::to_string(r.bestGamble.amount) + " cards won in a row, up to " +
                              std::to_string(r.gambleReturn));
  // The player's return and its 99% band appear only when the history has games to judge.
  if (r.standing != Standing::NoGames) {
    o += "  return           " + Percent(r.playerReturn) + " of " + std::to_string(r.staked) +
         " staked and gambled; the pay sheet's for these lines " + Percent(r.sheetReturn) +
         "; chance alone allows " + Percent(r.low) + " to " + Percent(r.high) + " (99%)\n";
  }
  const ReturnWords words = DescribeReturn(r);
  o += "  " + Lower(words.where) + "; " + Lower(words.chance) + ".\n";
  o += "  credit after each game, oldest first:";
  for (std::size_t i = 0; i < r.chart.size(); ++i) {
    // Ten credits per row, with a new indented row at i = 0, 10, 20 and so on; an asterisk marks a
    // game that won free games.
    o += (i % 10 == 0 ? "\n   " : "") + std::string(" ") + std::to_string(r.chart[i].credit) +
         (r.chart[i].freeGames ? "*" : "");
  }
  // An empty chart prints "none" on the heading line and leaves out the footnote.
  o += r.chart.empty() ? " none\n" : "\n  (* won free games)\n";
  return o;
}

std::string RecordsJson(const Records& r) {
  std::string out;
  JsonWriter j(out);
  const ReturnWords words = DescribeReturn(r);
  j.OpenObject();
  j.Key("games").Number(r.games);
  j.Key("free_games").Number(r.freeGames);
  j.Key("gambles").Number(r.gambles);
  j.Key("seconds_played").Number(r.secondsPlayed);
  j.Key("meter_return").Real(r.meterReturn);
  j.Key("history_games").Number(r.historyGames);
  BestJson(j, "biggest_win", r.biggestWin);
  BestJson(j, "most_free_games", r.mostFreeGames);
  BestJson(j, "best_gamble", r.bestGamble);
  j.Key("best_gamble_return").Number(r.gambleReturn);
  j.Key("staked").Number(r.staked);
  j.Key("returned").Number(r.returned);
  j.Key("return").Real(r.playerReturn);
  j.Key("sheet_return").Real(r.sheetReturn);
  j.Key("spread").Real(r.spread);
  j.Key("band99_low").Real(r.low);
  j.Key("band99_high").Real(r.high);
  j.Key("one_in").Real(r.oneIn);
  j.Key("standing").String(StandingName(r.standing));
  j.Key("where").String(words.where);
  j.Key("chance").String(words.chance);
  j.Key("credit_after").OpenArray();
  // credit_after and won_free_games describe the same chart: the second lists zero-based indices
  // into the first, so [3, 17] marks the 4th and 18th credits.
  for (const CreditPoint& p : r.chart) j.Number(p.credit);
  j.Close();
  j.Key("won_free_games").OpenArray();
  for (std::size_t i = 0; i < r.chart.size(); ++i) {
    if (r.chart[i].freeGames) j.Number(i);
  }
  j.Close();
  j.Close();
  return out;
}

}  // namespace velquara::recall
