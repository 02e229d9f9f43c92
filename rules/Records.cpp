/*
 * Works out the player's records from the accounting meters and the stored history, and words them
 * for the screens. RecordsOf walks the history oldest first, building the credit chart and best
 * games while summing stakes, returns, the sheet's expected return and the variance chance gives
 * it. The 99% band and the one-in-N figure follow from those sums, and DescribeReturn reads only
 * the finished Records. PlayClock turns frame times into whole seconds for AddSecondsPlayed.
 */
#include "rules/Records.h"

#include <bit>
#include <cmath>

#include "rules/Keys.h"

namespace velquara {

namespace {

// The gamble hands back what it takes, on average: a guess that wins on k of the four suits
// pays 4 / k times its amount. Its spread still widens the band.
constexpr bool GambleIsFair() {
  // Each guess must satisfy suits won on times multiplier equal to 4: a guess covering two suits
  // pays 2, one covering a single suit pays 4.
  for (const GuessKey& g : kGuessKeys) {
    if (std::popcount(static_cast<unsigned>(g.winningCards)) * g.multiplier != 4) return false;
  }
  return true;
}
static_assert(GambleIsFair(), "the records' band takes the gamble for a fair bet");

// Two-sided 99%: the normal quantile at 0.995.
constexpr double kBand99 = 2.5758293035489004;

// A return that rounds to the same whole per cent as the sheet's is level with it.
constexpr double kLevel = 0.005;

std::string Num(std::uint64_t v) {
  return std::to_string(v);
}

std::string TwoDigits(std::uint32_t v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

// Linear search; a line count missing from the table gives null, and that game then adds nothing
// to the expected return or variance.
const SheetFigures* SheetFor(int lines) {
  for (const SheetFigures& f : kSheetFigures) {
    if (f.lines == lines) return &f;
  }
  return nullptr;
}

std::uint32_t PlayClock::Step(std::int64_t now, bool inPlay) {
  const std::int64_t last = lastStep_;
  // Updated even when not playing, so the gap across idle time is never counted later.
  lastStep_ = now;
  const bool playing = inPlay || (pressedAt_ >= 0 && now - pressedAt_ < kAfterPressMs);
  // The first step only records the time; a clock that stands or runs backwards adds nothing.
  if (last < 0 || now <= last || !playing) return 0;
  // Each gap counts at most 250 ms, so a 5-second jump adds 250 ms; whole seconds are returned and
  // the rest carried: 900 + 250 = 1150 returns 1 and keeps 150.
  partMs_ += std::min(now - last, kLongestStepMs);
  const auto whole = static_cast<std::uint32_t>(partMs_ / 1000);
  partMs_ %= 1000;
  return whole;
}

Records RecordsOf(const AccountingMeters& m, std::uint32_t secondsPlayed,
                  std::span<const GameLog> newestFirst) {
  Records r;
  r.games = m.games;
  r.freeGames = m.freeGames;
  r.gambles = m.gambles;
  r.secondsPlayed = std::min(secondsPlayed, kMostSecondsPlayed);
  const double meterStaked = static_cast<double>(m.staked) + static_cast<double>(m.gambleRisked);
  if (meterStaked > 0) {
    r.meterReturn =
        (static_cast<double>(m.won) + static_cast<double>(m.gambleReturned)) / meterStaked;
  }

  r.historyGames = newestFirst.size();
  r.chart.reserve(newestFirst.size());
  double expected = 0, variance = 0;
  // Reverse iteration puts the chart oldest first; with strict comparisons below, the oldest of
  // equal records is the one kept.
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
    const GameLog& g = *it;
    r.chart.push_back({g.CreditAfter(), g.freeGames > 0});
    const std::int64_t won = g.Won();
    if (won > r.biggestWin.amount) r.biggestWin = {won, g.number, g.time};
    if (g.freeGames > 0 && static_cast<std::int64_t>(g.freeGames) > r.mostFreeGames.amount)
      r.mostFreeGames = {static_cast<std::int64_t>(g.freeGames), g.number, g.time};
    // A gamble still open has not said what it risked: it counts once it closes.
    const bool gambled = g.gambleRisked > 0;
    std::int64_t run = 0;
    for (std::size_t c = 0; c < g.cards && c < kLoggedCards; ++c) {
      const LoggedCard& card = g.gamble[c];
      // A losing card, whose `after` is 0, ends the run.
      run = card.after > 0 ? run + 1 : 0;
      if (run > 0 && (run > r.bestGamble.amount ||
                      (run == r.bestGamble.amount && card.after > r.gambleReturn))) {
        r.bestGamble = {run, g.number, g.time};
        r.gambleReturn = card.after;
      }
      if (gambled && card.guess < kGuessKeys.size()) {
        const double at = card.before;
        // A fair bet of `before` paying m times with chance 1/m has variance (m - 1) times
        // `before` squared: m = 2 and 100 risked add 10000.
        variance += (kGuessKeys[card.guess].multiplier - 1) * at * at;
      }
    }
    r.staked = AddHeld(AddHeld(r.staked, g.stake), gambled ? g.gambleRisked : 0);
    r.returned = AddHeld(AddHeld(r.returned, won), gambled ? g.gambleReturned : 0);
    if (const SheetFigures* sheet = SheetFor(g.lines)) {
      const double stake = g.stake;
      expected += sheet->rtp * stake;
      // The sheet's sd is in total stakes, so each game adds (sd × stake) squared; independent
      // games' variances add.
      variance += sheet->sd * sheet->sd * stake * stake;
    }
    // The gamble is fair, so its expected return is exactly what was risked.
    if (gambled) expected += g.gambleRisked;
  }
  // Nothing staked leaves standing at NoGames and every return figure at 0.
  if (r.staked <= 0) return r;

  const auto staked = static_cast<double>(r.staked);
  r.playerReturn = static_cast<double>(r.returned) / staked;
  r.sheetReturn = expected / staked;
  r.spread = std::sqrt(variance) / staked;
  r.low = std::max(0.0, r.sheetReturn - kBand99 * r.spread);
  r.high = r.sheetReturn + kBand99 * r.spread;
  const double off = r.playerReturn - r.sheetReturn;
  r.standing = std::abs(off) < kLevel ? Standing::Level
               : off > 0              ? Standing::Above
                                      : Standing::Below;
  if (r.spread > 0) {
    const double z = std::abs(off) / r.spread;
    // One over the one-sided tail chance 0.5·erfc(z/√2): z = 1 gives about 6.3, and z at the
    // band's edge gives 200; past it, 0.
    r.oneIn = z > kBand99 ? 0 : 1 / (0.5 * std::erfc(z / std::sqrt(2.0)));
  } else {
    // No spread means no chance at all: exactly on the sheet counts as 1, anywhere else as 0.
    r.oneIn = off == 0 ? 1 : 0;
  }
  return r;
}

ReturnWords DescribeReturn(const Records& r) {
  if (r.standing == Standing::NoGames)
    return {"NO GAME IN THE HISTORY YET", "YOUR RETURN SHOWS HERE ONCE YOU HAVE PLAYED"};
  const std::string after =
      " AFTER " + Num(r.historyGames) + (r.historyGames == 1 ? " GAME" : " GAMES");
  if (r.standing == Standing::Level) {
    return {"YOU ARE LEVEL WITH WHAT THE GAME PAYS BACK ON AVERAGE",
            "HALF OF ALL PLAYERS WOULD BE ABOVE IT" + after};
  }
  const bool above = r.standing == Standing::Above;
  // A share of what the game pays back, as "12% above" is read: points of the stake would
  // have a player who got 9 back where the game pays 139 stand "130% below".
  const double share =
      r.sheetReturn > 0 ? std::abs(r.playerReturn / r.sheetReturn - 1) : std::abs(r.playerReturn);
  const auto percent = static_cast<std::uint64_t>(std::llround(share * 100));
  const std::string side = above ? "ABOVE" : "BELOW";
  ReturnWords w;
  // Level is judged on the absolute gap, so a small relative share can round to 0; it is shown as
  // at least 1%.
  w.where = "YOU ARE " + Num(std::max<std::uint64_t>(percent, 1)) + "% " + side +
            " WHAT THE GAME PAYS BACK ON AVERAGE";
  if (r.oneIn <= 0) {
    w.chance = "FEWER THAN ONE PLAYER IN 200 WOULD BE THIS FAR " + side + after;
  } else {
    // z = 0 already gives 2 and the band's edge 200, so these limits only hold rounding inside
    // that range.
    const auto n = static_cast<std::uint64_t>(std::llround(std::min(r.oneIn, 200.0)));
    w.chance = "ONE PLAYER IN " + Num(std::max<std::uint64_t>(n, 2)) + " WOULD BE THIS FAR " +
               side + after;
  }
  return w;
}

std::string DescribeSeconds(std::uint32_t seconds) {
  // 3725 seconds is 1 hour, 2 minutes, 5 seconds, shown "1 HOUR 02 MINUTES"; seconds are dropped
  // once hours show.
  const std::uint32_t hours = seconds / 3600, minutes = seconds / 60 % 60, s = seconds % 60;
  if (hours > 0)
    return Num(hours) + (hours == 1 ? " HOUR " : " HOURS ") + TwoDigits(minutes) + " MINUTES";
  if (minutes > 0)
    return Num(minutes) + (minutes == 1 ? " MINUTE " : " MINUTES ") + TwoDigits(s) + " SECONDS";
  return Num(s) + (s == 1 ? " SECOND" : " SECONDS");
}

}  // namespace velquara
