/*
 * Defines the twenty paylines as the row each one reads on each of the five reels. LineRow looks
 * up one line's row on one reel. The table is constexpr, so lookup tables built from it can be
 * worked out at compile time.
 */
#pragma once

#include <array>
#include <cstdint>

namespace velquara {

inline constexpr int kLineCount = 20;

// Row values also index a stop's three-symbol window and kRowTop, top first.
enum Row : std::uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// The row read on reels 1..5 by each of the twenty lines.
inline constexpr std::array<std::array<Row, 5>, kLineCount> kPaylines{{
    {Middle, Middle, Middle, Middle, Middle},  // 1
    {Top, Top, Top, Top, Top},                 // 2
    {Bottom, Bottom, Bottom, Bottom, Bottom},  // 3
    {Top, Top, Middle, Top, Top},              // 4
    {Bottom, Bottom, Middle, Bottom, Bottom},  // 5
    {Middle, Middle, Top, Middle, Middle},     // 6
    {Middle, Middle, Bottom, Middle, Middle},  // 7
    {Middle, Top, Top, Top, Middle},           // 8
    {Middle, Bottom, Bottom, Bottom, Middle},  // 9
    {Bottom, Middle, Top, Middle, Bottom},     // 10
    {Top, Middle, Bottom, Middle, Top},        // 11
    {Top, Middle, Top, Middle, Top},           // 12
    {Bottom, Middle, Bottom, Middle, Bottom},  // 13
    {Top, Middle, Middle, Middle, Top},        // 14
    {Bottom, Middle, Middle, Middle, Bottom},  // 15
    {Top, Bottom, Top, Bottom, Top},           // 16
    {Bottom, Top, Bottom, Top, Bottom},        // 17
    {Middle, Bottom, Middle, Bottom, Middle},  // 18
    {Middle, Top, Middle, Top, Middle},        // 19
    {Middle, Top, Bottom, Top, Middle},        // 20
}};

// Line L (1..20) on reel r (1..5).
constexpr Row LineRow(int line, int reel) {
  return kPaylines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(reel - 1)];
}

}  // namespace velquara
