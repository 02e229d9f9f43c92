/*
 * Checks that a tool's output really reached its destination, reporting a loss on the error stream
 * in the tool's name.
 */
#include "tools/common/Output.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace velquara {

namespace {

void TellLost(std::ostream& err, std::string_view tool, int error) {
  err << tool << ": cannot write the output";
  if (error != 0) err << ": " << std::strerror(error);
  err << '\n';
}

}  // namespace

bool StandardOutputOpen() {
  // F_GETFD fails with -1 when descriptor 1 is not open.
  return fcntl(1, F_GETFD) != -1;
}

bool OutputWritten(std::ostream& out, std::ostream& err, std::string_view tool) {
  // errno is cleared first, so an earlier code is never reported; 0 leaves the reason off the
  // message.
  errno = 0;
  out.flush();
  if (out) return true;
  TellLost(err, tool, errno);
  return false;
}

bool StandardOutputWritten(std::ostream& err, std::string_view tool) {
  errno = 0;
  std::cout.flush();
  bool written = static_cast<bool>(std::cout);
  // stdout keeps its own buffer and error flag, so a failed earlier write through C's stdio is
  // caught here too.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) written = false;
  if (!written) TellLost(err, tool, errno);
  return written;
}

}  // namespace velquara
