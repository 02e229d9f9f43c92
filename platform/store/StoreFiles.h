#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquara {

// Every call the store makes on its folder and files, so that a test can make any of them fail
// with the errno a real disk would give (EACCES, EROFS, ENOSPC, EIO). Each returns what the
// system call returns, with errno set on failure. Names are single names inside `dir`.
class IFiles {
 public:
  virtual ~IFiles() = default;
  virtual int OpenAt(int dir, const char* name, int flags, mode_t mode) = 0;
  virtual int MakeFolderAt(int dir, const char* name, mode_t mode) = 0;
  virtual int StatAt(int dir, const char* name, struct stat& st) = 0;  // never follows a link
  virtual int Stat(int fd, struct stat& st) = 0;
  virtual int Chmod(int fd, mode_t mode) = 0;
  virtual int AccessAt(int dir, const char* name, int mode) = 0;  // as the effective user
  virtual int Lock(int fd) = 0;                                   // exclusive, without waiting
  virtual int RenameAt(int dir, const char* from, const char* to) = 0;  // never replaces
  virtual int Sync(int fd) = 0;
  virtual int WriteAll(int fd, std::string_view bytes) = 0;  // the whole file becomes `bytes`
  virtual uid_t User() = 0;
  virtual void Pause(std::chrono::milliseconds time) = 0;
};

// The system's own calls.
class PosixFiles : public IFiles {
 public:
  int OpenAt(int dir, const char* name, int flags, mode_t mode) override;
  int MakeFolderAt(int dir, const char* name, mode_t mode) override;
  int StatAt(int dir, const char* name, struct stat& st) override;
  int Stat(int fd, struct stat& st) override;
  int Chmod(int fd, mode_t mode) override;
  int AccessAt(int dir, const char* name, int mode) override;
  int Lock(int fd) override;
  int RenameAt(int dir, const char* from, const char* to) override;
  int Sync(int fd) override;
  int WriteAll(int fd, std::string_view bytes) override;
  uid_t User() override;
  void Pause(std::chrono::milliseconds time) override;
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string ErrnoText(int error);

// SQLite's own files beside the store, in the order they are moved aside: the main file first,
// so that a crash part way leaves a journal without its file, which the next start moves aside
// too, and never a file without the journal that completes it.
inline constexpr const char* kStoreFiles[] = {"", "-wal", "-shm", "-journal"};

// The store's place: its folder, held open so that what was checked is what is used, and the
// file's name in it.
struct Place {
  std::string path;  // as given, for SQLite and for messages
  std::string name;  // the file's name inside the folder
  Fd folder;
};

// Why a place cannot be used, and whether to refuse it (it is not safe) or to play on without
// it (it cannot be reached).
struct PlaceFault {
  bool refuse = false;
  std::string text;  // "" when the place is usable
};

enum class PlaceUse : std::uint8_t {
  // The game's: its folder made (user-only) with whatever above it is missing, and the
  // folder, the file, its lock and its journals checked as ssh checks its own: none may be a
  // symbolic link, belong to another user or be writable by others. A file or journal that
  // others may only read is made the user's alone.
  Keep,
  // A reader's: nothing made or changed, and only links refused.
  Read,
};

PlaceFault OpenPlace(IFiles& files, const std::string& path, PlaceUse use, Place& place);

// What is at `name` in the place's folder, without following a link: nothing when missing.
std::optional<struct stat> Lookup(IFiles& files, const Place& place, const std::string& name);

// Whether the folder and the file (when there is one) can be written now: a look, not a write.
bool LooksWritable(IFiles& files, const Place& place);

struct Lock {
  Fd fd;               // held while open
  long holder = 0;     // when another copy holds it, its process id (0 when unknown)
  std::string cannot;  // why it can be neither taken nor found taken
};

// Takes the store's lock file, `path`.lock: an flock, which the system lets go when its holder
// dies. A copy killed just before may not be reaped yet, so a lock found taken is tried again
// for up to `wait`, in small steps. The holder's process id is written into the file.
Lock TakeLock(IFiles& files, const Place& place, std::chrono::milliseconds wait);

struct Moved {
  bool ok = false;
  std::string text;  // the new name, or why nothing could be moved
};

// Puts the store's files beside it as NAME.damaged-TIME (with its journals next to it, so SQLite
// can still open the copy), under a name no file has yet.
Moved MoveStoreAside(IFiles& files, const Place& place);

// The layout version in the file's header (a big-endian 32-bit number at byte 60), read
// without SQLite. Nothing when the header cannot settle it: a short or foreign file, or a
// journal that may change it.
std::optional<std::int32_t> HeaderVersion(IFiles& files, const Place& place);

// A folder of the process's own under $TMPDIR with copies of the store and its journals, for
// reading a store that SQLite cannot read where it is without writing beside it. Removed with
// the object.
class PrivateCopy {
 public:
  PrivateCopy() = default;
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;
  ~PrivateCopy();
  // Empty on success, else why the copy could not be made.
  std::string Make(IFiles& files, const Place& place);
  const std::string& Path() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
};

}  // namespace velquara
