#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "evaluation/ReelStrip.h"

namespace velquara {

struct PictureSize {
  std::string_view name;
  std::int16_t width, height;  // the size of the surface; the stored picture may differ
};

// Every picture of the game, in the order it is loaded.
inline constexpr std::array<PictureSize, 54> kPictures{{
    {"SSCREEN", 800, 600},      {"DOUBLEBACKDROP", 800, 600},
    {"BLANKCARD", 150, 210},    {"HEARTSCARD", 150, 210},
    {"DIAMONDSCARD", 150, 210}, {"CLUBSCARD", 150, 210},
    {"SPADESCARD", 150, 210},   {"PREHEARTS", 30, 30},
    {"PREDIAMONDS", 30, 30},    {"PRECLUBS", 30, 30},
    {"PRESPADES", 30, 30},      {"BACKDROP", 800, 600},
    {"PYRAMID", 120, 120},      {"KING", 120, 120},
    {"QUEEN", 120, 120},        {"JACK", 120, 120},
    {"TEN", 120, 120},          {"NINE", 120, 120},
    {"TUT", 120, 120},          {"SCARAB", 120, 120},
    {"EYE", 120, 120},          {"ACE", 120, 120},
    {"STAFF", 120, 120},        {"NECKLACE", 120, 120},
    {"YELLOWBACK", 120, 120},   {"LEFT", 38, 380},
    {"20LEFT", 38, 380},        {"01LEFT", 38, 380},
    {"03LEFT", 38, 380},        {"05LEFT", 38, 380},
    {"10LEFT", 38, 380},        {"15LEFT", 38, 380},
    {"RIGHT", 38, 380},         {"05RIGHT", 38, 380},
    {"10RIGHT", 38, 380},       {"15RIGHT", 38, 380},
    {"20RIGHT", 38, 380},       {"YOUWON", 792, 98},
    {"REMAINING", 792, 98},     {"ANIM", 600, 360},
    {"PYRANIM", 600, 360},      {"MAINMENU", 168, 498},
    {"PAYTABLE", 800, 600},     {"REELSPEED", 85, 386},
    {"ABOUT", 595, 600},        {"PAYLINES", 800, 600},
    {"FEATURETOTAL", 792, 98},  {"SPEEDLIT", 66, 66},
    {"RECALL", 800, 600},       {"MENURECALL", 164, 78},
    {"AUTOPLAY", 400, 300},     {"UNSAVEDKEY", 156, 18},
    {"RECORDS", 800, 600},      {"MENURECORDS", 164, 78},
}};

// Where a picture of the table stands in the load order; a name missing from the table
// fails to compile where the lookup is constant.
constexpr std::size_t PictureIndex(std::string_view name) {
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    if (kPictures[i].name == name) return i;
  }
  throw "no such picture";
}

// The same, always worked out while compiling.
consteval std::size_t Pic(std::string_view name) {
  return PictureIndex(name);
}

template <std::size_t N>
constexpr std::array<std::size_t, N> PictureIndexes(const std::array<std::string_view, N>& names) {
  std::array<std::size_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = PictureIndex(names[i]);
  return out;
}

// The pictures drawn by number: symbols (by picture number), lamps (by lamp index), cards
// (0 the back, then by card), suits (by card - 1).
inline constexpr auto kSymbolPictures =
    PictureIndexes<13>({"PYRAMID", "KING", "QUEEN", "JACK", "TEN", "NINE", "TUT", "SCARAB", "EYE",
                        "ACE", "STAFF", "NECKLACE", "YELLOWBACK"});
inline constexpr auto kLeftLampPictures =
    PictureIndexes<7>({"LEFT", "01LEFT", "03LEFT", "05LEFT", "10LEFT", "15LEFT", "20LEFT"});
inline constexpr auto kRightLampPictures =
    PictureIndexes<5>({"RIGHT", "05RIGHT", "10RIGHT", "15RIGHT", "20RIGHT"});
inline constexpr auto kCardPictures =
    PictureIndexes<5>({"BLANKCARD", "HEARTSCARD", "DIAMONDSCARD", "CLUBSCARD", "SPADESCARD"});
inline constexpr auto kSuitPictures =
    PictureIndexes<4>({"PREHEARTS", "PREDIAMONDS", "PRECLUBS", "PRESPADES"});

// The name a player reads on the reels: the symbol's picture's.
constexpr std::string_view SymbolName(Symbol s) {
  return kPictures[kSymbolPictures[kPictureOf[static_cast<std::size_t>(s)]]].name;
}

// The window's icon, loaded by the window rather than as a surface.
inline constexpr PictureSize kIcon{"ICON", 48, 48};

}  // namespace velquara
