#include "tools/replay/Dump.h"

#include <string_view>

namespace velquara {

namespace {

class JsonLine {
 public:
  explicit JsonLine(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonLine() { out_ += '}'; }
  JsonLine(const JsonLine&) = delete;
  JsonLine& operator=(const JsonLine&) = delete;

  void Number(std::string_view key, std::int64_t v) {
    Key(key);
    out_ += std::to_string(v);
  }
  void Bool(std::string_view key, bool v) {
    Key(key);
    out_ += v ? "true" : "false";
  }
  template <class A>
  void Numbers(std::string_view key, const A& values) {
    Key(key);
    Array(values.items, [this](auto v) { out_ += std::to_string(v); });
  }
  template <class A>
  void Bools(std::string_view key, const A& values) {
    Key(key);
    Array(values.items, [this](auto v) { out_ += v != 0 ? "true" : "false"; });
  }
  void LineHits(const LineHitTable& hits) {
    Key("LineHits");
    out_ += '[';
    for (int g = 0; g < kGroupCount; ++g) {
      if (g > 0) out_ += ',';
      out_ += '[';
      for (int line = 1; line <= kLineCount; ++line) {
        if (line > 1) out_ += ',';
        out_ += std::to_string(hits(g, line));
      }
      out_ += ']';
    }
    out_ += ']';
  }

 private:
  void Key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  template <class Items, class Each>
  void Array(const Items& items, Each each) {
    out_ += '[';
    bool first = true;
    for (auto v : items) {
      if (!first) out_ += ',';
      first = false;
      each(v);
    }
    out_ += ']';
  }

  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string DumpJson(const GameState& g, std::uint64_t frame) {
  std::string out;
  {
    JsonLine j(out);
    j.Number("frame", static_cast<std::int64_t>(frame));
    j.Number("Credits", g.Credits);
    j.Number("Win", g.Win);
    j.Number("WinShown", g.WinShown);
    j.Number("TotalBet", g.TotalBet);
    j.Number("BetPerLine", g.BetPerLine);
    j.Number("LinesPlayed", g.LinesPlayed);
    j.Numbers("ReelPos", g.ReelPos);
    j.Number("ReelSpeed", g.ReelSpeed);
    j.Number("FreeGames", g.FreeGames);
    j.Bool("FeatureTriggered", g.FeatureTriggered);
    j.Bool("FeatureActive", g.FeatureActive);
    j.Bool("GambleAllowed", g.GambleAllowed);
    j.Bool("GambleShown", g.GambleShown);
    j.Bool("ReelsShown", g.ReelsShown);
    j.Number("GambleWin", g.GambleWin);
    j.Number("CardShown", g.CardShown);
    j.Number("CardShowCount", g.CardShowCount);
    j.Numbers("CardHistory", g.CardHistory);
    j.Bool("MenuShown", g.MenuShown);
    j.Bool("PayTableShown", g.PayTableShown);
    j.Bool("PaylinesShown", g.PaylinesShown);
    j.Bool("AboutShown", g.AboutShown);
    j.Bool("ReelSpeedShown", g.ReelSpeedShown);
    j.Bool("SplashShown", g.SplashShown);
    j.Number("PyramidCount", g.PyramidCount);
    j.LineHits(g.LineHits);
    j.Bools("TutAnimOn", g.TutAnimOn);
    j.Bools("PyrAnimOn", g.PyrAnimOn);
  }
  return out;
}

}  // namespace velquara
