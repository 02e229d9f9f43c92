#include "tools/resources/TablesJson.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "display/LineColours.h"
#include "display/PictureTable.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "sound/Cues.h"
#include "ui/ControlTable.h"

namespace velquara {
namespace {

// Symbol names live only in the picture table; the symbol pictures are one run of it,
// which kPictureOf indexes. The run is found by the scatter's picture.
constexpr std::size_t kFirstSymbolPicture = [] {
  std::size_t i = 0;
  while (kPictures[i].name != "PYRAMID") ++i;
  return i - kPictureOf[static_cast<std::size_t>(Symbol::Pyramid)];
}();
constexpr int kSymbolCount = static_cast<int>(Symbol::Pyramid) + 1;

static_assert(kPictureOf.size() == kSymbolCount);
static_assert(SymbolName(Symbol::Tut) == "TUT" && SymbolName(Symbol::Nine) == "NINE");
static_assert(kPictures[kFirstSymbolPicture + kYellowBackPicture].name == "YELLOWBACK");

constexpr std::string_view OpName(SoundOp op) {
  switch (op) {
    case SoundOp::PlayOnce: return "play_once";
    case SoundOp::PlayLooping: return "play_looping";
    case SoundOp::Stop: return "stop";
  }
  return "?";
}

// Just enough JSON for these tables. A "wide" container puts each member on a line of its
// own, a narrow one keeps them on one line, so a table row reads as one line of text.
class Json {
 public:
  explicit Json(std::string& out) : out_(out) {}

  void Open(char bracket, bool wide) {
    Separate();
    out_ += bracket;
    open_.push_back({bracket == '{' ? '}' : ']', wide, true});
  }
  void Close() {
    const Level level = open_.back();
    open_.pop_back();
    if (level.wide && !level.empty) NewLine();
    out_ += level.closing;
  }
  void Key(std::string_view key) {
    Separate();
    Quoted(key);
    out_ += ": ";
    keyed_ = true;
  }
  void String(std::string_view s) {
    Separate();
    Quoted(s);
  }
  void Number(long long n) {
    Separate();
    out_ += std::to_string(n);
  }
  void Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
  }

  template <class Range>
  void Numbers(const Range& values) {
    Open('[', false);
    for (const auto v : values) Number(v);
    Close();
  }

 private:
  struct Level {
    char closing;
    bool wide, empty;
  };

  // Called before every key and value: a value right after its key needs nothing.
  void Separate() {
    if (keyed_) {
      keyed_ = false;
      return;
    }
    if (open_.empty()) return;
    Level& level = open_.back();
    if (!level.empty) out_ += level.wide ? "," : ", ";
    level.empty = false;
    if (level.wide) NewLine();
  }
  void NewLine() {
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
  }
  void Quoted(std::string_view s) {
    out_ += '"';
    for (const char c : s) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        out_ += escaped;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }

  std::string& out_;
  std::vector<Level> open_;
  bool keyed_ = false;
};

void Picture(Json& j, const PictureSize& p) {
  j.Open('{', false);
  j.Key("name");
  j.String(p.name);
  j.Key("width");
  j.Number(p.width);
  j.Key("height");
  j.Number(p.height);
  j.Close();
}

void Symbols(Json& j, const auto& symbols) {
  j.Open('[', false);
  for (const Symbol s : symbols) j.String(SymbolName(s));
  j.Close();
}

}  // namespace

std::string TablesJson() {
  std::string out;
  Json j(out);
  j.Open('{', true);

  j.Key("controls");
  j.Open('[', true);
  for (const ButtonLayout& b : kControls) {
    j.Open('{', false);
    j.Key("name");
    j.String(b.name);
    j.Key("x");
    j.Number(b.x);
    j.Key("y");
    j.Number(b.y);
    j.Key("w");
    j.Number(b.w);
    j.Key("h");
    j.Number(b.h);
    j.Key("visible");
    j.Bool(b.visible);
    j.Key("tab");
    j.Number(b.tab);
    j.Close();
  }
  j.Close();

  j.Key("timers");
  j.Open('[', true);
  for (const TimerSetting& t : kTimers) {
    j.Open('{', false);
    j.Key("name");
    j.String(t.name);
    j.Key("enabled");
    j.Bool(t.enabled);
    j.Key("interval_ms");
    j.Number(t.intervalMs);
    j.Close();
  }
  j.Close();

  // Rows as the evaluation numbers them: 0 top, 1 middle, 2 bottom.
  j.Key("paylines");
  j.Open('[', true);
  for (const auto& line : kPaylines) j.Numbers(line);
  j.Close();

  // By symbol number, which for the line symbols is also their group.
  std::array<Symbol, kSymbolCount> all{};
  for (int s = 0; s < kSymbolCount; ++s) all[static_cast<std::size_t>(s)] = static_cast<Symbol>(s);
  j.Key("symbols");
  Symbols(j, all);
  j.Key("reel_strip");
  Symbols(j, kReelStrip);

  j.Key("line_pays");
  j.Open('{', true);
  for (int g = 0; g < kGroupCount; ++g) {
    j.Key(SymbolName(static_cast<Symbol>(g)));
    j.Numbers(kLinePays[static_cast<std::size_t>(g)]);
  }
  j.Close();
  j.Key("scatter_pays");
  j.Numbers(kScatterPays);
  j.Key("pay_order");
  Symbols(j, kPayOrder);

  j.Key("free_games");
  j.Open('{', false);
  j.Key("multiplier");
  j.Number(kFreeGameMultiplier);
  j.Key("games_per_trigger");
  j.Number(kFreeGamesPerTrigger);
  j.Key("trigger_pyramids");
  j.Number(kTriggerPyramids);
  j.Key("animate_pyramids");
  j.Number(kAnimatePyramids);
  j.Close();

  // As the art writes colours: "#rrggbb".
  j.Key("line_colours");
  j.Open('[', false);
  for (const Rgb& c : kLineColours) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
    j.String(hex);
  }
  j.Close();

  j.Key("reels");
  j.Open('{', false);
  j.Key("left");
  j.Numbers(kReelLeft);
  j.Key("row_top");
  j.Numbers(kRowTop);
  j.Key("symbol_height");
  j.Number(kSymbolHeight);
  j.Close();

  j.Key("pictures");
  j.Open('[', true);
  for (const PictureSize& p : kPictures) Picture(j, p);
  j.Close();
  j.Key("icon");
  Picture(j, kIcon);

  j.Key("sounds");
  j.Open('[', false);
  for (const std::string_view name : kSoundResources) j.String(name);
  j.Close();

  j.Key("cues");
  j.Open('[', true);
  for (const CueAction& cue : kCues) {
    j.Open('{', false);
    j.Key("name");
    j.String(cue.name);
    j.Key("sound");
    j.String(kSoundResources[static_cast<std::size_t>(cue.sound)]);
    j.Key("op");
    j.String(OpName(cue.op));
    j.Close();
  }
  j.Close();

  j.Close();
  out += '\n';
  return out;
}

}  // namespace velquara
