#pragma once

#include <cstddef>
#include <string>

namespace velquara {

// Writes `size` bytes to `path` so that it holds either all of them or what it held before:
// they go to a new file beside it, which is renamed over `path` once it is whole on disk
// and removed when anything fails. A path that names a link, a device or a pipe is written
// through directly. Returns "" or what went wrong.
std::string WriteWholeFile(const std::string& path, const void* data, std::size_t size);

}  // namespace velquara
