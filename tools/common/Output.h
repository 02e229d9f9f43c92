#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace velquara {

// Whether file descriptor 1 is open. A tool started with it closed must stop before it opens
// anything: the first file it opened would take descriptor 1 and receive its output.
bool StandardOutputOpen();

// Flushes `out` and tells whether everything written to it was taken; when not, says so on
// `err` in `tool`'s name. A tool whose output was lost (a full disk, a closed pipe) must not
// exit 0 as though it had been read.
bool OutputWritten(std::ostream& out, std::ostream& err, std::string_view tool);

// The same for std::cout and C's stdout together, for a tool that writes to both.
bool StandardOutputWritten(std::ostream& err, std::string_view tool);

}  // namespace velquara
