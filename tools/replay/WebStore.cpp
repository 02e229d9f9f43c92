/*
 * On the web build, every store path gets a null store that keeps nothing, with the reason as its
 * message.
 */
#include "platform/store/NullStore.h"
#include "tools/replay/Host.h"

namespace velquara {

OpenResult OpenReplayStore(const std::string&) {
  const std::string why = "this build has no file store; the game is not kept";
  return {OpenOutcome::NotKeeping, std::make_unique<NullStore>(why), why};
}

}  // namespace velquara
