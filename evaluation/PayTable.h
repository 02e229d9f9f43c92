#pragma once

#include <array>
#include <cstdint>

#include "evaluation/ReelStrip.h"

namespace velquara {

// Credits per credit bet per line, by group and run length 0..5.
inline constexpr std::array<std::array<std::uint16_t, 6>, kGroupCount> kLinePays{{
    {0, 5, 10, 100, 500, 2000},  // TUT
    {0, 0, 3, 50, 250, 1000},    // SCARAB
    {0, 0, 5, 75, 500, 1500},    // EYE
    {0, 0, 2, 15, 100, 250},     // STAFF
    {0, 0, 2, 25, 150, 500},     // NECKLACE
    {0, 0, 0, 10, 40, 150},      // ACE
    {0, 0, 0, 10, 40, 150},      // KING
    {0, 0, 0, 5, 25, 100},       // QUEEN
    {0, 0, 0, 5, 25, 100},       // JACK
    {0, 0, 0, 5, 20, 75},        // TEN
    {0, 0, 0, 5, 20, 75},        // NINE
}};

// The order in which the symbols are valued.
inline constexpr std::array<Symbol, kGroupCount> kPayOrder{
    Symbol::Tut,  Symbol::Eye,   Symbol::Scarab, Symbol::Necklace, Symbol::Staff, Symbol::Ace,
    Symbol::King, Symbol::Queen, Symbol::Jack,   Symbol::Ten,      Symbol::Nine,
};

// Credits per credit of total bet, by the number of pyramids in view.
inline constexpr std::array<std::uint16_t, 6> kScatterPays{0, 0, 2, 5, 20, 400};

inline constexpr int kFreeGameMultiplier = 3;
inline constexpr int kFreeGamesPerTrigger = 15;
inline constexpr int kTriggerPyramids = 3;
inline constexpr int kAnimatePyramids = 2;

}  // namespace velquara
