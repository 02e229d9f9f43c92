/*
 * Wraps the POSIX file calls behind PosixFiles so that tests can pass an IFiles whose calls fail,
 * and builds the store's file handling on top of them. OpenPlace opens the store's folder, refuses
 * entries that are links, belong to another user or can be written by others, and narrows files
 * readable by others. Lookup, LooksWritable, TakeLock, MoveStoreAside, HeaderVersion and
 * PrivateCopy::Make all work relative to the folder descriptor that OpenPlace leaves in a Place,
 * so OpenPlace must succeed first. TakeLock holds an exclusive flock on path.lock, MoveStoreAside
 * renames the store's files to a new name without overwriting anything, and PrivateCopy copies
 * them into a temporary folder for reading.
 */
#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace velquara {

int PosixFiles::OpenAt(int dir, const char* name, int flags, mode_t mode) {
  return ::openat(dir, name, flags, mode);
}
int PosixFiles::MakeFolderAt(int dir, const char* name, mode_t mode) {
  return ::mkdirat(dir, name, mode);
}
int PosixFiles::StatAt(int dir, const char* name, struct stat& st) {
  // AT_SYMLINK_NOFOLLOW reports a link as itself rather than its target, which the S_ISLNK checks
  // below rely on.
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW);
}
int PosixFiles::Stat(int fd, struct stat& st) {
  return ::fstat(fd, &st);
}
int PosixFiles::Chmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}
int PosixFiles::AccessAt(int dir, const char* name, int mode) {
  // AT_EACCESS checks with the effective ids, the same user that User() reports through geteuid.
  return ::faccessat(dir, name, mode, AT_EACCESS);
}
int PosixFiles::Lock(int fd) {
  // LOCK_NB fails at once with EWOULDBLOCK when the lock is held; TakeLock does its own waiting
  // between tries.
  return ::flock(fd, LOCK_EX | LOCK_NB);
}
int PosixFiles::RenameAt(int dir, const char* from, const char* to) {
  // With RENAME_NOREPLACE an existing target fails with EEXIST instead of being replaced;
  // MoveStoreAside depends on that EEXIST.
  if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these errors mean the flag itself is unsupported; any other is a real failure.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  // A filesystem without RENAME_NOREPLACE: a hard link refuses an existing name just the same.
  if (::linkat(dir, from, dir, to, 0) != 0) return -1;
  // If the old name cannot be removed, the new link is taken away again and errno keeps the first
  // failure.
  if (::unlinkat(dir, from, 0) != 0) {
    const int error = errno;
    ::unlinkat(dir, to, 0);  // only the name just added; the file keeps its first one
    errno = error;
    return -1;
  }
  return 0;
}
int PosixFiles::Sync(int fd) {
  return ::fsync(fd);
}
int PosixFiles::WriteAll(int fd, std::string_view bytes) {
  // Truncating first means shorter content leaves no tail of the old; pwrite writes at offset 0
  // whatever the file position.
  if (::ftruncate(fd, 0) != 0) return -1;
  const ssize_t wrote = ::pwrite(fd, bytes.data(), bytes.size(), 0);
  if (wrote < 0) return -1;
  // A short write is reported as ENOSPC, so callers get both a failure and a reason.
  if (static_cast<std::size_t>(wrote) != bytes.size()) {
    errno = ENOSPC;
    return -1;
  }
  return 0;
}
uid_t PosixFiles::User() {
  return ::geteuid();
}
void PosixFiles::Pause(std::chrono::milliseconds time) {
  std::this_thread::sleep_for(time);
}

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the other's is taken; the other is left at -1, so its
    // destructor closes nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ErrnoText(int error) {
  return std::strerror(error);
}

namespace {

std::string ModeText(mode_t mode) {
  char text[8];
  // Only the permission bits are shown: a regular file with mode 0100644 gives "0644".
  std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(mode & 0777));
  return text;
}

// What makes an entry of the store's place unsafe to keep money in, or "".
std::string Unsafe(IFiles& files, const std::string& shown, const struct stat& st) {
  // Checked in this order: a link, then the owner, then write bits for group or others (022),
  // which count only on regular files and folders.
  if (S_ISLNK(st.st_mode)) return shown + " is a symbolic link";
  if (st.st_uid != files.User()) {
    return shown + " belongs to user " + std::to_string(st.st_uid) + ", not to you";
  }
  if ((st.st_mode & 022) != 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
    return shown + " can be written by others (mode " + ModeText(st.st_mode) + ")";
  }
  return {};
}

// The folder that holds the store: every folder above it may be a link (a home on another
// disk), but the store's own is opened without following one, and checked through what was
// opened.
PlaceFault OpenFolder(IFiles& files, const std::string& folder, PlaceUse use, Fd& out) {
  // The walk starts at the root for an absolute folder and at the current folder otherwise.
  Fd at(files.OpenAt(AT_FDCWD, folder.starts_with('/') ? "/" : ".",
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (!at) return {false, "cannot reach " + std::string(folder) + ": " + ErrnoText(errno)};
  std::vector<std::string> parts;
  // Empty pieces are skipped, so "/home//u/" gives {"home", "u"}; the loop ends once `from` passes
  // the end.
  for (std::size_t from = 0; from <= folder.size();) {
    std::size_t to = folder.find('/', from);
    if (to == std::string::npos) to = folder.size();
    if (to > from) parts.push_back(folder.substr(from, to - from));
    from = to + 1;
  }
  std::string reached = folder.starts_with('/') ? "" : ".";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    reached += "/" + parts[i];
    // In Keep use each missing part is made 0700; an existing one (EEXIST) is accepted and its
    // mode left as it is.
    if (use == PlaceUse::Keep && files.MakeFolderAt(at.Get(), parts[i].c_str(), 0700) != 0 &&
        errno != EEXIST) {
      return {false, "cannot create " + std::string(reached) + ": " + ErrnoText(errno)};
    }
    Fd next(files.OpenAt(at.Get(), parts[i].c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0), 0));
    if (!next) {
      const int error = errno;
      struct stat st {};
      // A failed open of the last part is told apart by stat: when it is a link it is reported as
      // an unsafe place, marked true like the other unsafe findings.
      if (last && files.StatAt(at.Get(), parts[i].c_str(), st) == 0 && S_ISLNK(st.st_mode)) {
        return {true, std::string(reached) + " is a symbolic link"};
      }
      if (error == ENOTDIR) return {false, std::string(reached) + " is not a folder"};
      return {false, "cannot reach " + std::string(reached) + ": " + ErrnoText(error)};
    }
    at = std::move(next);
  }
  struct stat st {};
  // The checks use the opened descriptor, so they apply to the folder actually kept, even if the
  // name is swapped meanwhile.
  if (files.Stat(at.Get(), st) != 0) {
    return {false, "cannot reach " + std::string(folder) + ": " + ErrnoText(errno)};
  }
  // In Read use an unsafe folder is still opened and handed back.
  if (std::string why = Unsafe(files, std::string(folder), st);
      !why.empty() && use == PlaceUse::Keep) {
    return {true, why};
  }
  out = std::move(at);
  return {};
}

}  // namespace

PlaceFault OpenPlace(IFiles& files, const std::string& path, PlaceUse use, Place& place) {
  const auto slash = path.rfind('/');
  // "/a/b.db" gives folder "/a", "/b.db" gives "/", and "b.db" gives "."; a trailing slash leaves
  // an empty name, refused below.
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  place.path = path;
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (place.name.empty() || place.name == "." || place.name == "..") {
    return {false, std::string(path) + " does not name a file"};
  }
  if (PlaceFault fault = OpenFolder(files, folder, use, place.folder); !fault.text.empty()) {
    return fault;
  }
  // The store file, SQLite's side files and the lock file are each checked; ones that do not exist
  // are skipped.
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
    const std::string name = place.name + suffix;
    const std::optional<struct stat> st = Lookup(files, place, name);
    if (!st) continue;
    const std::string shown = std::string(path + suffix);
    // Reading only refuses links: owners and modes are not checked and nothing is changed.
    if (use == PlaceUse::Read) {
      if (S_ISLNK(st->st_mode)) return {true, shown + " is a symbolic link"};
      continue;
    }
    if (std::string why = Unsafe(files, shown, *st); !why.empty()) return {true, why};
    // Only regular files with some group or other bit set are narrowed.
    if (!S_ISREG(st->st_mode) || (st->st_mode & 077) == 0) continue;
    // Readable by others: made the user's alone, through the file itself, so that a file
    // swapped in meanwhile is checked again rather than changed.
    const Fd fd(files.OpenAt(place.folder.Get(), name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    struct stat now {};
    if (!fd || files.Stat(fd.Get(), now) != 0) continue;
    if (std::string why = Unsafe(files, shown, now); !why.empty()) return {true, why};
    // Keeps only the owner's bits: 0644 becomes 0600.
    files.Chmod(fd.Get(), now.st_mode & 0700);
  }
  return {};
}

std::optional<struct stat> Lookup(IFiles& files, const Place& place, const std::string& name) {
  struct stat st {};
  // Any stat failure, not only ENOENT, counts as absent.
  if (files.StatAt(place.folder.Get(), name.c_str(), st) != 0) return std::nullopt;
  return st;
}

bool LooksWritable(IFiles& files, const Place& place) {
  // The folder must be writable, and the store file too when it exists; a missing file counts as
  // writable because it can be made.
  if (files.AccessAt(place.folder.Get(), ".", W_OK) != 0) return false;
  return !Lookup(files, place, place.name) ||
         files.AccessAt(place.folder.Get(), place.name.c_str(), W_OK) == 0;
}

namespace {

long ReadHolder(int fd) {
  std::array<char, 24> text{};
  // Reads at most 23 bytes from the start; up to 10 leading digits form the pid, and an empty,
  // unreadable or non-numeric file gives 0.
  const ssize_t got = ::pread(fd, text.data(), text.size() - 1, 0);
  long pid = 0;
  for (ssize_t i = 0; i < got && i < 10 && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + (text[i] - '0');
  }
  return pid;
}

}  // namespace

Lock TakeLock(IFiles& files, const Place& place, std::chrono::milliseconds wait) {
  const std::string name = place.name + ".lock";
  const std::string shown = std::string(place.path + ".lock");
  Lock lock;
  // An existing lock entry that is not a regular file, including a link since Lookup does not
  // follow one, is refused before opening.
  if (const auto st = Lookup(files, place, name); st && !S_ISREG(st->st_mode)) {
    lock.cannot = shown + " is not a file";
    return lock;
  }
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
  // O_NOFOLLOW keeps a link put in the lock's place from being followed; a new lock file is made
  // 0600.
  Fd fd(files.OpenAt(place.folder.Get(), name.c_str(), O_RDWR | O_CREAT | kFlags, 0600));
  bool writable = static_cast<bool>(fd);
  if (!fd) {
    const int error = errno;
    // A lock file in a read-only place still marks the store as taken.
    fd = Fd(files.OpenAt(place.folder.Get(), name.c_str(), O_RDONLY | kFlags, 0));
    if (!fd) {
      lock.cannot = "cannot create " + shown + ": " + ErrnoText(error);
      return lock;
    }
  }
  constexpr std::chrono::milliseconds kStep{50};
  // With a wait of 200 ms it tries at 0, 50, 100, 150 and 200 ms, pausing four times; a wait of 0
  // gives one try.
  for (std::chrono::milliseconds waited{0};; waited += kStep) {
    if (files.Lock(fd.Get()) == 0) break;
    if (errno != EWOULDBLOCK) {
      lock.cannot = "cannot lock " + shown + ": " + ErrnoText(errno);
      return lock;
    }
    if (waited >= wait) {
      // Gives up with lock.fd empty and holder set from the pid the holding copy wrote, or 0.
      lock.holder = ReadHolder(fd.Get());
      return lock;
    }
    files.Pause(kStep);
  }
  // Only a name for the message another copy gives: a lock held without it holds as well.
  if (writable) files.WriteAll(fd.Get(), std::to_string(::getpid()) + "\n");
  // The lock lasts as long as this descriptor stays open.
  lock.fd = std::move(fd);
  return lock;
}

Moved MoveStoreAside(IFiles& files, const Place& place) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // The stem is the name, ".damaged-" and the local time as year, month, day, hour, minute and
  // second; later tries add "-2" up to "-100".
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = place.name + ".damaged-" + stamp;
  const int dir = place.folder.Get();
  // Keeps the trailing slash, so messages can join it straight to a file name.
  const std::string folder = place.path.substr(0, place.path.size() - place.name.size());

  for (int n = 1; n <= 100; ++n) {
    const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
    bool taken = false;
    // A base is passed over when any of its store files already exists.
    for (const char* suffix : kStoreFiles) taken = taken || Lookup(files, place, base + suffix);
    if (taken) continue;

    bool movedOne = false;
    bool clash = false;
    for (const char* suffix : kStoreFiles) {
      const std::string from = place.name + suffix;
      const std::string to = base + suffix;
      if (files.RenameAt(dir, from.c_str(), to.c_str()) == 0) {
        movedOne = true;
        continue;
      }
      const int error = errno;
      if (error == ENOENT) continue;
      // EEXIST before anything has moved means the name was taken meanwhile; once some have moved,
      // retrying under another base would split the files, so it is an error.
      if (error == EEXIST && !movedOne) {
        clash = true;  // the name was taken since it was looked at: try the next
        break;
      }
      // Renames already done are still made lasting before the error returns.
      files.Sync(dir);
      return {false, "cannot move " + std::string(place.path + suffix) + " to " +
                         std::string(folder + to) + ": " + ErrnoText(error)};
    }
    if (clash) continue;
    // A renamed file is only sure to outlast a power cut once its folder has been synced.
    files.Sync(dir);
    // Returns the new path without any suffix.
    return {true, std::string(folder + base)};
  }
  return {false, "every name for it beside " + std::string(place.path) + " is taken"};
}

std::optional<std::int32_t> HeaderVersion(IFiles& files, const Place& place) {
  const auto wal = Lookup(files, place, place.name + "-wal");
  // A journal or a non-empty WAL may hold changes that are not yet in the main file's header, so
  // no version is given.
  if (Lookup(files, place, place.name + "-journal") || (wal && wal->st_size > 0)) {
    return std::nullopt;
  }
  const Fd fd(files.OpenAt(place.folder.Get(), place.name.c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
  std::array<unsigned char, 100> header{};
  // The 16 bytes include the NUL that ends SQLite's magic string; a file shorter than 100 bytes
  // also gives nullopt.
  if (!fd || ::pread(fd.Get(), header.data(), header.size(), 0) != std::ssize(header) ||
      std::memcmp(header.data(), "SQLite format 3", 16) != 0) {
    return std::nullopt;
  }
  // The big-endian four-byte user_version field at offset 60 of the SQLite header.
  return static_cast<std::int32_t>(std::uint32_t{header[60]} << 24 |
                                   std::uint32_t{header[61]} << 16 |
                                   std::uint32_t{header[62]} << 8 | std::uint32_t{header[63]});
}

PrivateCopy::~PrivateCopy() {
  // An empty folder_ means Make never created a folder.
  if (folder_.empty()) return;
  // Removes the copy's files under their fixed name, then the folder, which rmdir leaves if
  // anything else is still in it.
  for (const char* suffix : kStoreFiles) ::unlink((folder_ + "/velquara.db" + suffix).c_str());
  ::rmdir(folder_.c_str());
}

std::string PrivateCopy::Make(IFiles& files, const Place& place) {
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR is used only when it is an absolute path.
  std::string pattern =
      std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/velquara-read-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    return "cannot make a private copy to read: " + ErrnoText(errno);
  }
  // Set right away so the destructor cleans up even when a later step fails.
  folder_ = pattern;
  file_ = folder_ + "/velquara.db";
  // The -shm is left behind: it only indexes the journal, and SQLite rebuilds it from there.
  for (const char* suffix : {"", "-wal", "-journal"}) {
    const std::string name = place.name + suffix;
    const Fd from(files.OpenAt(place.folder.Get(), name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    if (!from) {
      // The main file must exist; missing side files are skipped.
      if (errno == ENOENT && suffix[0] != '\0') continue;
      return "cannot read " + std::string(place.path + suffix) + ": " + ErrnoText(errno);
    }
    // O_EXCL makes each copy a new file in the freshly made folder.
    const Fd to(::open((file_ + suffix).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!to) return "cannot make a private copy to read: " + ErrnoText(errno);
    std::array<char, 1 << 16> buffer{};
    for (;;) {
      const ssize_t got = ::read(from.Get(), buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0)
        return "cannot read " + std::string(place.path + suffix) + ": " + ErrnoText(errno);
      if (got == 0) break;
      // Loops over short writes until the whole chunk is written.
      for (ssize_t done = 0; done < got;) {
        const ssize_t wrote =
            ::write(to.Get(), buffer.data() + done, static_cast<std::size_t>(got - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return "cannot make a private copy to read: " + ErrnoText(errno);
        done += wrote;
      }
    }
  }
  return {};
}

}  // namespace velquara
