#include "tools/common/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace velquara {

namespace {

std::string Failure(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Returns "" or what went wrong; closes `fd` either way.
std::string WriteAndClose(int fd, const void* data, std::size_t size, bool sync) {
  const auto* bytes = static_cast<const char*>(data);
  std::string fault;
  while (size > 0 && fault.empty()) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      fault = Failure("cannot write");
      break;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  // Some filesystems report a full disk only when the blocks are allocated, at the sync.
  if (fault.empty() && sync && ::fsync(fd) != 0) fault = Failure("cannot write");
  if (::close(fd) != 0 && fault.empty()) fault = Failure("cannot write");
  return fault;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure("cannot use it");
  if (exists && S_ISDIR(old.st_mode)) return "is a folder";
  // A link is written through, as are a device and a pipe: replacing the name would replace
  // the link itself, or a device node, rather than what it stands for.
  if (exists && !S_ISREG(old.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Failure("cannot open");
    return WriteAndClose(fd, data, size, false);
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = folder + ".velquara-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
                ".part";
    // Created as the file itself would be, with the process's umask.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Failure("cannot create a file beside it");
  }
  if (fd < 0) return Failure("cannot create a file beside it");
  // A file that is replaced keeps its permissions.
  if (exists) (void)::fchmod(fd, old.st_mode & 07777);
  std::string fault = WriteAndClose(fd, data, size, true);
  if (fault.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
    fault = Failure("cannot put it in place");
  }
  if (!fault.empty()) ::unlink(temporary.c_str());
  return fault;
}

}  // namespace velquara
