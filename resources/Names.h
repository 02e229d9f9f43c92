#pragma once

#include <string_view>

namespace velquara {

// The typeface of the meters, stored with the pictures.
inline constexpr std::string_view kMeterTypeface = "ComicNeue-Regular";
// The same typeface rendered ahead of time, built into the web page in its place.
inline constexpr std::string_view kMeterGlyphAtlas = "ComicNeue-Atlas";

}  // namespace velquara
