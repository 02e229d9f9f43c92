/*
 * Turns game state, accounting meters and sound cues into single JSON objects through JsonWriter,
 * each built into a fresh string that the script runner prints as one output line. Arrays held in
 * an items member go out through Numbers or the local helpers. The order of the Key calls here is
 * the order a reader sees.
 */
#include "tools/replay/Dump.h"

#include "tools/common/Json.h"

namespace velquara {

namespace {

// Writes any container with an items range as a JSON array of booleans, a nonzero element giving
// true.
void Bools(JsonWriter& j, const auto& values) {
  j.OpenArray();
  for (const auto v : values.items) j.Bool(v != 0);
  j.Close();
}

// An array of kGroupCount arrays, one per group, each holding that group's hit count for every
// line.
void LineHits(JsonWriter& j, const LineHitTable& hits) {
  j.OpenArray();
  for (int g = 0; g < kGroupCount; ++g) {
    j.OpenArray();
    for (int line = 1; line <= kLineCount; ++line) j.Number(hits(g, line));
    j.Close();
  }
  j.Close();
}

}  // namespace

// The frame number leads, so dumps taken at different frames of one run can be told apart; the
// rest follows GameState's fields one by one.
std::string DumpJson(const GameState& g, std::uint64_t frame) {
  std::string out;
  JsonWriter j(out);
  j.OpenObject();
  j.Key("frame").Number(frame);
  j.Key("Credits").Number(g.Credits);
  j.Key("Win").Number(g.Win);
  j.Key("WinShown").Number(g.WinShown);
  j.Key("TotalBet").Number(g.TotalBet);
  j.Key("BetPerLine").Number(g.BetPerLine);
  j.Key("LinesPlayed").Number(g.LinesPlayed);
  j.Key("ReelPos").Numbers(g.ReelPos.items);
  j.Key("ReelSpeed").Number(g.ReelSpeed);
  j.Key("FreeGames").Number(g.FreeGames);
  j.Key("FeatureTriggered").Bool(g.FeatureTriggered);
  j.Key("FeatureActive").Bool(g.FeatureActive);
  j.Key("GambleAllowed").Bool(g.GambleAllowed);
  j.Key("GambleShown").Bool(g.GambleShown);
  j.Key("ReelsShown").Bool(g.ReelsShown);
  j.Key("GambleWin").Number(g.GambleWin);
  j.Key("CardShown").Number(g.CardShown);
  j.Key("CardShowCount").Number(g.CardShowCount);
  j.Key("CardHistory").Numbers(g.CardHistory.items);
  j.Key("MenuShown").Bool(g.MenuShown);
  j.Key("PayTableShown").Bool(g.PayTableShown);
  j.Key("PaylinesShown").Bool(g.PaylinesShown);
  j.Key("AboutShown").Bool(g.AboutShown);
  j.Key("ReelSpeedShown").Bool(g.ReelSpeedShown);
  j.Key("SplashShown").Bool(g.SplashShown);
  j.Key("PyramidCount").Number(g.PyramidCount);
  j.Key("LineHits");
  LineHits(j, g.LineHits);
  j.Key("TutAnimOn");
  Bools(j, g.TutAnimOn);
  j.Key("PyrAnimOn");
  Bools(j, g.PyrAnimOn);
  j.Close();
  return out;
}

std::string MetersJson(const AccountingMeters& m) {
  std::string out;
  JsonWriter j(out);
  j.OpenObject();
  j.Key("credit_in").Number(m.creditIn);
  j.Key("staked").Number(m.staked);
  j.Key("won").Number(m.won);
  j.Key("gamble_risked").Number(m.gambleRisked);
  j.Key("gamble_returned").Number(m.gambleReturned);
  j.Key("games").Number(m.games);
  j.Key("free_games").Number(m.freeGames);
  j.Key("gambles").Number(m.gambles);
  j.Close();
  return out;
}

// Pairs a cue routine's name with the frame that was current when it sounded.
std::string CueJson(std::uint64_t frame, std::string_view cue) {
  std::string out;
  JsonWriter j(out);
  j.OpenObject();
  j.Key("frame").Number(frame);
  j.Key("cue").String(cue);
  j.Close();
  return out;
}

}  // namespace velquara
