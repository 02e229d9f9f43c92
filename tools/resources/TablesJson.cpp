/*
 * Writes the game's constant tables as one laid-out JSON document through JsonWriter, each table
 * under its own key in a fixed order, so the output depends only on the build. Symbols are written
 * by name through SymbolName, cue sounds by resource name and colours as hex strings, rather than
 * as raw numbers. Compile-time checks tie the symbol enum to the picture table before anything is
 * written.
 */
#include "tools/resources/TablesJson.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "display/Lamps.h"
#include "display/LineColours.h"
#include "display/Meters.h"
#include "display/PictureTable.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "rules/ControlTable.h"
#include "rules/Cues.h"
#include "tools/common/Json.h"

namespace velquara {
namespace {

// Symbol names live only in the picture table; the symbol pictures are one run of it,
// which kPictureOf indexes. The run is found by the scatter's picture.
constexpr std::size_t kFirstSymbolPicture = [] {
  // Runs at compile time: a table without PYRAMID would be read past its end, which is not a
  // constant expression, so the build fails.
  std::size_t i = 0;
  while (kPictures[i].name != "PYRAMID") ++i;
  // Subtracting Pyramid's offset within the run gives the run's start: PYRAMID at index 20 with
  // offset 10 puts the first symbol picture at 10.
  return i - kPictureOf[static_cast<std::size_t>(Symbol::Pyramid)];
}();
// Pyramid is taken as the last symbol, so the count is its number plus one.
constexpr int kSymbolCount = static_cast<int>(Symbol::Pyramid) + 1;

// These fail the build if the picture run, the symbol names or the yellow-back offset drift away
// from the enum.
static_assert(kPictureOf.size() == kSymbolCount);
static_assert(SymbolName(Symbol::Tut) == "TUT" && SymbolName(Symbol::Nine) == "NINE");
static_assert(kPictures[kFirstSymbolPicture + kYellowBackPicture].name == "YELLOWBACK");

constexpr std::string_view OpName(SoundOp op) {
  switch (op) {
    case SoundOp::PlayOnce: return "play_once";
    case SoundOp::PlayLooping: return "play_looping";
    case SoundOp::Stop: return "stop";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

void Picture(JsonWriter& j, const PictureSize& p) {
  j.OpenObject();
  j.Key("name").String(p.name);
  j.Key("width").Number(p.width);
  j.Key("height").Number(p.height);
  j.Close();
}

// Any range of Symbol, written as an array of their names.
void Symbols(JsonWriter& j, const auto& symbols) {
  j.OpenArray();
  for (const Symbol s : symbols) j.String(SymbolName(s));
  j.Close();
}

}  // namespace

std::string TablesJson() {
  std::string out;
  JsonWriter j(out, JsonStyle::LaidOut);
  // The top object and the long lists are opened Wide under the LaidOut style; the small objects
  // are not.
  j.OpenObject(JsonWidth::Wide);

  j.Key("controls").OpenArray(JsonWidth::Wide);
  for (const ButtonLayout& b : kControls) {
    j.OpenObject();
    j.Key("name").String(b.name);
    j.Key("x").Number(b.x);
    j.Key("y").Number(b.y);
    j.Key("w").Number(b.w);
    j.Key("h").Number(b.h);
    j.Key("visible").Bool(b.visible);
    j.Key("tab").Number(b.tab);
    j.Close();
  }
  j.Close();

  j.Key("timers").OpenArray(JsonWidth::Wide);
  for (const TimerSetting& t : kTimers) {
    j.OpenObject();
    j.Key("name").String(t.name);
    j.Key("enabled").Bool(t.enabled);
    j.Key("interval_ms").Number(t.intervalMs);
    j.Close();
  }
  j.Close();

  // Rows as the evaluation numbers them: 0 top, 1 middle, 2 bottom.
  j.Key("paylines").OpenArray(JsonWidth::Wide);
  for (const auto& line : kPaylines) {
    j.OpenArray();
    for (const Row row : line) j.Number(static_cast<int>(row));
    j.Close();
  }
  j.Close();

  // By symbol number, which for the line symbols is also their group.
  std::array<Symbol, kSymbolCount> all{};
  // Every symbol by number, from 0 up to Pyramid.
  for (int s = 0; s < kSymbolCount; ++s) all[static_cast<std::size_t>(s)] = static_cast<Symbol>(s);
  j.Key("symbols");
  Symbols(j, all);
  j.Key("reel_strip");
  Symbols(j, kReelStrip);

  j.Key("line_pays").OpenObject(JsonWidth::Wide);
  // Keyed by name: group g takes the name of symbol g, with that group's pays as an array.
  for (int g = 0; g < kGroupCount; ++g)
    j.Key(SymbolName(static_cast<Symbol>(g))).Numbers(kLinePays[static_cast<std::size_t>(g)]);
  j.Close();
  j.Key("scatter_pays").Numbers(kScatterPays);
  j.Key("pay_order");
  Symbols(j, kPayOrder);

  j.Key("free_games").OpenObject();
  j.Key("multiplier").Number(kFreeGameMultiplier);
  j.Key("games_per_trigger").Number(kFreeGamesPerTrigger);
  j.Key("trigger_pyramids").Number(kTriggerPyramids);
  j.Key("animate_pyramids").Number(kAnimatePyramids);
  j.Close();

  // As the art writes colours: "#rrggbb".
  j.Key("line_colours").OpenArray();
  for (const Rgb& c : kLineColours) {
    char hex[8];
    // Eight bytes hold '#', six hex digits and the terminator: 255, 128, 0 gives #ff8000.
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
    j.String(hex);
  }
  j.Close();

  // Each line's lamp: its column ("left" or "right") and its badge's centre height, in window
  // pixels, with the columns' places.
  j.Key("lamps").OpenObject(JsonWidth::Wide);
  j.Key("column_left").Numbers(kLampColumnLeft);
  j.Key("column_top").Number(kLampColumnTop);
  j.Key("column_width").Number(kLampColumnWidth);
  j.Key("column_height").Number(kLampColumnHeight);
  j.Key("badge_height").Number(kLampBadgeHeight);
  j.Key("pitch").Number(kLampPitch);
  j.Key("lines").OpenArray(JsonWidth::Wide);
  for (const Lamp& lamp : kLamps) {
    j.OpenObject();
    j.Key("side").String(lamp.side == LampSide::Left ? "left" : "right");
    j.Key("y").Number(lamp.y);
    j.Close();
  }
  j.Close();
  j.Close();

  // The dark windows the meters are written in, as left, top, right, bottom in window pixels:
  // the pictures draw them where the game writes.
  j.Key("meter_windows").OpenObject(JsonWidth::Wide);
  // A braced list of pairs keeps this key order in the output.
  for (const auto& [name, window] :
       {std::pair{"credit", kCreditWindow}, std::pair{"bet", kBetWindow},
        std::pair{"win", kWinWindow}, std::pair{"stake", kStakeWindow},
        std::pair{"colour", kColourWindow}, std::pair{"suit", kSuitWindow}}) {
    // Each window goes out as an array of four numbers.
    j.Key(name).Numbers(std::array{window.left, window.top, window.right, window.bottom});
  }
  j.Close();

  j.Key("reels").OpenObject();
  j.Key("left").Numbers(kReelLeft);
  j.Key("row_top").Numbers(kRowTop);
  j.Key("symbol_height").Number(kSymbolHeight);
  j.Close();

  j.Key("pictures").OpenArray(JsonWidth::Wide);
  for (const PictureSize& p : kPictures) Picture(j, p);
  j.Close();
  j.Key("icon");
  Picture(j, kIcon);

  j.Key("sounds").OpenArray();
  for (const std::string_view name : kSoundResources) j.String(name);
  j.Close();

  j.Key("cues").OpenArray(JsonWidth::Wide);
  for (const CueAction& cue : kCues) {
    j.OpenObject();
    j.Key("name").String(cue.name);
    // cue.sound indexes kSoundResources, so each cue names its sound by resource name, matching
    // the sounds list.
    j.Key("sound").String(kSoundResources[static_cast<std::size_t>(cue.sound)]);
    j.Key("op").String(OpName(cue.op));
    j.Close();
  }
  j.Close();

  j.Close();
  // A final newline ends the document.
  out += '\n';
  return out;
}

}  // namespace velquara
