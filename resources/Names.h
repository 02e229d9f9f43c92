#pragma once

#include <string_view>

namespace velquara {

// The typeface of the meters, stored with the pictures.
inline constexpr std::string_view kMeterTypeface = "ComicNeue-Regular";

}  // namespace velquara
