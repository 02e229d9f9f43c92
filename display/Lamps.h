#pragma once

#include <array>
#include <cstdint>

#include "evaluation/Paylines.h"
#include "evaluation/ReelStrip.h"
#include "platform/Drawing.h"

namespace velquara {

// The two columns of line lamps beside the reels, in window pixels, and the pictures' size.
enum class LampSide : std::uint8_t { Left, Right };
inline constexpr int kLampColumnWidth = 38, kLampColumnHeight = 380;
inline constexpr int kLampColumnTop = 104;
inline constexpr std::array<int, 2> kLampColumnLeft{10, 752};  // by side

// Each line's lamp: the column it stands in and the height of its badge's centre. The lamp
// pictures are drawn from this table (the art generators read it through `velquara-resources
// tables --json`), and a paying line's path starts at its lamp, so the two cannot part.
struct Lamp {
  LampSide side;
  std::int16_t y;  // window pixels
};

inline constexpr std::array<Lamp, kLineCount> kLamps{{
    {LampSide::Left, 251},   // 1
    {LampSide::Left, 145},   // 2
    {LampSide::Left, 385},   // 3
    {LampSide::Right, 145},  // 4
    {LampSide::Right, 385},  // 5
    {LampSide::Right, 251},  // 6
    {LampSide::Left, 279},   // 7
    {LampSide::Right, 279},  // 8
    {LampSide::Left, 307},   // 9
    {LampSide::Left, 413},   // 10
    {LampSide::Left, 173},   // 11
    {LampSide::Right, 173},  // 12
    {LampSide::Right, 413},  // 13
    {LampSide::Left, 201},   // 14
    {LampSide::Left, 441},   // 15
    {LampSide::Right, 201},  // 16
    {LampSide::Right, 441},  // 17
    {LampSide::Right, 307},  // 18
    {LampSide::Left, 335},   // 19
    {LampSide::Right, 335},  // 20
}};

// A badge is this high and its lamp's slot in the column this pitch; the badge's centre
// is the middle of its column's width.
inline constexpr int kLampBadgeHeight = 20, kLampPitch = 28;

struct LampPoint {
  int x, y;
  bool operator==(const LampPoint&) const = default;
};

constexpr const Lamp& LampOf(int line) {
  return kLamps[static_cast<std::size_t>(line - 1)];
}

constexpr LampPoint LampCentre(int line) {
  const Lamp& lamp = LampOf(line);
  return {kLampColumnLeft[static_cast<std::size_t>(lamp.side)] + kLampColumnWidth / 2, lamp.y};
}

// The reel a line reaches first from its lamp: the leftmost from the left column.
constexpr int NearReel(LampSide side) {
  return side == LampSide::Left ? 1 : 5;
}

// The plays light lamps by line number, and the one- and three-line plays have a left
// column only; each lamp stands beside the row its line takes on the reel next to it, whole
// slots apart, and inside its column.
static_assert([] {
  for (int line = 1; line <= kLineCount; ++line) {
    const Lamp& lamp = LampOf(line);
    if (line <= 3 && lamp.side != LampSide::Left) return false;
    const int row = kRowTop[LineRow(line, NearReel(lamp.side))];
    if (lamp.y - kLampPitch / 2 < row || lamp.y + kLampPitch / 2 > row + kSymbolHeight)
      return false;
    if (lamp.y - kLampPitch / 2 < kLampColumnTop ||
        lamp.y + kLampPitch / 2 > kLampColumnTop + kLampColumnHeight)
      return false;
    for (int other = 1; other < line; ++other) {
      const Lamp& o = LampOf(other);
      const int apart = o.y > lamp.y ? o.y - lamp.y : lamp.y - o.y;
      if (o.side == lamp.side && apart < kLampPitch) return false;
    }
  }
  return true;
}());

// The path a paying line is drawn along: from its lamp's centre through the centres of its
// cells, reel by reel from the lamp's side, as far as the run reaches. From the left that is
// the run alone; from the right the path crosses the line's cells beyond the run to reach
// it, and those segments, the lead, are drawn fainter than the run's own.
struct LinePath {
  std::array<LampPoint, 6> points{};
  int count = 0;  // points in use
  int lead = 0;   // segment i joins points i and i + 1; the first `lead` of them are faint
};

constexpr LampPoint CellCentre(int line, int reel) {
  return {kReelLeft[static_cast<std::size_t>(reel - 1)] + kSymbolHeight / 2,
          kRowTop[LineRow(line, reel)] + kSymbolHeight / 2};
}

constexpr LinePath PaylinePath(int line, int run) {
  LinePath path;
  if (line < 1 || line > kLineCount) return path;
  run = run < 1 ? 1 : run > 5 ? 5 : run;
  path.points[0] = LampCentre(line);
  path.count = 1;
  const bool left = LampOf(line).side == LampSide::Left;
  const int last = left ? run : 1;
  for (int reel = NearReel(LampOf(line).side);; reel += left ? 1 : -1) {
    path.points[static_cast<std::size_t>(path.count++)] = CellCentre(line, reel);
    if (reel == last) break;
  }
  // The first point on a cell of the run; the lamp's own segment is faint only when it does
  // not reach the run directly.
  const int firstOfRun = left ? 1 : 6 - run;
  path.lead = firstOfRun == 1 ? 0 : firstOfRun;
  return path;
}

}  // namespace velquara
