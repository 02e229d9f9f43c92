#pragma once

#include "platform/Drawing.h"

namespace velquara {

// The look of the two screens that show the history, the recall and the records, so that
// they read as one: their colours, their titles and the words that the history is empty.
struct HistoryText {
  static constexpr Rgb kGold{242, 207, 110};
  static constexpr Rgb kCream{243, 230, 198};
  static constexpr Rgb kWhite{255, 248, 230};
  static constexpr TextStyle kTitle{20, kGold};
  static constexpr TextStyle kEmpty{22, kGold};
};

}  // namespace velquara
