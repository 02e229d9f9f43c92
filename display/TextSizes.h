#pragma once

#include <array>

namespace velquara {

// Every size the screen draws text at: the meters and strips, the free games' total, the
// recall screen, the not-saving strip and the aids, and the sizes between that an amount too
// long for its window is made smaller to. The web page's glyph atlas is rendered at
// these sizes, so a size used on screen and missing here draws nothing there (a test draws
// every screen through the atlas to catch it).
inline constexpr std::array<int, 11> kTextSizes{12, 14, 15, 16, 17, 20, 22, 24, 30, 36, 48};

}  // namespace velquara
