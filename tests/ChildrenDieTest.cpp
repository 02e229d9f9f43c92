// A child the game forks without running another program (SDL's X11 message box) must not
// outlive a game that is killed. Run without a display: a stand-in for the game forks a
// stand-in for the box and is killed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ChildrenDie.h"

namespace velquara {
namespace {

// Forks a stand-in for the game that, when `guarded`, asks first for its forked children to
// die with it, and then forks one that waits. The game is killed with SIGKILL. Whether that
// child was gone within `waitMs`; it is killed either way. The child holds the write end of
// a pipe, so the pipe's end tells that it is gone even when nothing reaps it.
bool ForkedChildGoneAfterTheGameIsKilled(bool guarded, int waitMs) {
  int ends[2];
  if (::pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return false;
  }
  const pid_t game = ::fork();
  if (game == 0) {
    ::close(ends[0]);
    ::alarm(20);  // a failed test leaves nothing behind for long
    if (guarded) ForkedChildrenDieWithThisProcess();
    const pid_t box = ::fork();
    if (box == 0) {
      ::alarm(20);
      const pid_t me = ::getpid();
      if (::write(ends[1], &me, sizeof me) != sizeof me) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ends[1]);
    for (;;) ::pause();
  }
  ::close(ends[1]);
  pid_t box = -1;
  const bool started = game > 0 && ::read(ends[0], &box, sizeof box) == sizeof box;
  EXPECT_TRUE(started);
  if (game > 0) {
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
  }
  pollfd end{ends[0], POLLIN, 0};
  char byte = 0;
  const bool gone = started && ::poll(&end, 1, waitMs) == 1 && ::read(ends[0], &byte, 1) == 0;
  if (!gone && box > 0) ::kill(box, SIGKILL);
  ::close(ends[0]);
  return gone;
}

TEST(ChildrenDie, AForkedChildDiesWithTheKilledGame) {
  EXPECT_TRUE(ForkedChildGoneAfterTheGameIsKilled(true, 5000));
}

// Without it the child lives on: what the game must not leave on the screen.
TEST(ChildrenDie, WithoutItAForkedChildOutlivesTheGame) {
  EXPECT_FALSE(ForkedChildGoneAfterTheGameIsKilled(false, 300));
}

}  // namespace
}  // namespace velquara
