#pragma once

#include <string>
#include <string_view>

namespace velquara {

// The release the game and its tools were built as, from the project's version in CMake:
// "0.1.0".
std::string_view Version();

// What `PROGRAM --version` prints: "velquara-par 0.1.0" and a newline.
std::string VersionText(std::string_view program);

}  // namespace velquara
