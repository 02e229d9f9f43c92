/*
 * Gives the built release and the text a program prints for --version.
 */
#include "tools/common/Version.h"

namespace velquara {

std::string_view Version() {
  return VELQUARA_VERSION;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + std::string(Version()) + "\n";
}

}  // namespace velquara
