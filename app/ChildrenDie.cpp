#include "app/ChildrenDie.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace velquara {

namespace {

// Runs in every child just after fork, with nothing but async-signal-safe calls. The signal
// comes when the thread that forked ends, which for the game's message box is the main
// thread, waiting on it. The parent may die before the signal is asked for, and then none
// would come: a parent that changed meanwhile is taken for that. A child that runs another
// program keeps the signal too, which suits the game: nothing it starts should outlive it.
void DieWithParent() {
  const pid_t parent = ::getppid();
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() != parent) ::_exit(127);
}

}  // namespace

void ForkedChildrenDieWithThisProcess() {
  // Registering twice would only ask twice; the game registers once at its start.
  // It fails only without memory for the handler, and the game is better started without it.
  static_cast<void>(::pthread_atfork(nullptr, nullptr, DieWithParent));
}

}  // namespace velquara
