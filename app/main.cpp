// velquara: the game in its window. Its options answer questions or ask for less motion on
// screen; the game itself is played with the keys and the mouse.
#include <iostream>
#include <string_view>

#include "app/Run.h"
#include "platform/Printable.h"
#include "tools/common/Output.h"
#include "tools/common/Version.h"

namespace {

constexpr std::string_view kGame = "velquara";

constexpr std::string_view kUsage =
    "usage: velquara [--reduced-motion] [--help | --version]\n"
    "Velquara, a five-reel video slot. It opens full screen; F1 in the game shows its keys.\n"
    "  --reduced-motion  still pictures for the pharaoh and the pyramid, no blinking cells\n"
    "  --help            print this and exit\n"
    "  --version         print the version and exit\n"
    "The game keeps itself in $XDG_STATE_HOME/velquara/velquara.db\n"
    "(~/.local/state/velquara/velquara.db when XDG_STATE_HOME is unset).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace velquara;
  // Answered before anything opens, so that they work without a display or a store. Every
  // word is checked first: a mistyped option must not start a game it did not ask for.
  bool help = false;
  bool version = false;
  bool reducedMotion = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--reduced-motion") {
      reducedMotion = true;
    } else {
      std::cerr << kGame << ": unknown option " << Quoted(arg) << " (velquara --help lists them)\n";
      return 2;
    }
  }
  if (help || version) {
    std::cout << (help ? std::string(kUsage) : VersionText(kGame));
    return OutputWritten(std::cout, std::cerr, kGame) ? 0 : 1;
  }
  return RunVelquara(false, reducedMotion);
}
