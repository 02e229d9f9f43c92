#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreFiles.h"

namespace velquara::test {

// The system's calls, any of which can be told to fail with a given errno, as a disk that is
// read-only, full or failing would fail them: faults a test running as root could not make.
class FaultyFiles final : public PosixFiles {
 public:
  enum class Call : std::uint8_t {
    OpenAt,
    MakeFolderAt,
    StatAt,
    Stat,
    Chmod,
    AccessAt,
    Lock,
    RenameAt,
    Sync,
    WriteAll
  };

  // `call` fails with `error` from now on, for the name `name` (every name when
  // empty; calls on a descriptor have none).
  void Fail(Call call, int error, std::string name = {}) { faults_.push_back({call, error, name}); }
  void Heal() { faults_.clear(); }
  // Files and folders are looked at as if the process were this user.
  void PretendUser(uid_t user) { user_ = user; }
  std::size_t Failed() const { return failed_; }

  int OpenAt(int dir, const char* name, int flags, mode_t mode) override {
    return Fails(Call::OpenAt, name) ? -1 : PosixFiles::OpenAt(dir, name, flags, mode);
  }
  int MakeFolderAt(int dir, const char* name, mode_t mode) override {
    return Fails(Call::MakeFolderAt, name) ? -1 : PosixFiles::MakeFolderAt(dir, name, mode);
  }
  int StatAt(int dir, const char* name, struct stat& st) override {
    return Fails(Call::StatAt, name) ? -1 : PosixFiles::StatAt(dir, name, st);
  }
  int Stat(int fd, struct stat& st) override {
    return Fails(Call::Stat, "") ? -1 : PosixFiles::Stat(fd, st);
  }
  int Chmod(int fd, mode_t mode) override {
    return Fails(Call::Chmod, "") ? -1 : PosixFiles::Chmod(fd, mode);
  }
  int AccessAt(int dir, const char* name, int mode) override {
    return Fails(Call::AccessAt, name) ? -1 : PosixFiles::AccessAt(dir, name, mode);
  }
  int Lock(int fd) override { return Fails(Call::Lock, "") ? -1 : PosixFiles::Lock(fd); }
  int RenameAt(int dir, const char* from, const char* to) override {
    return Fails(Call::RenameAt, from) ? -1 : PosixFiles::RenameAt(dir, from, to);
  }
  int Sync(int fd) override { return Fails(Call::Sync, "") ? -1 : PosixFiles::Sync(fd); }
  int WriteAll(int fd, std::string_view bytes) override {
    return Fails(Call::WriteAll, "") ? -1 : PosixFiles::WriteAll(fd, bytes);
  }
  uid_t User() override { return user_ ? *user_ : PosixFiles::User(); }

 private:
  struct Fault {
    Call call;
    int error;
    std::string name;
  };
  bool Fails(Call call, std::string_view name) {
    for (const Fault& f : faults_) {
      if (f.call == call && (f.name.empty() || name == f.name)) {
        ++failed_;
        errno = f.error;
        return true;
      }
    }
    return false;
  }

  std::vector<Fault> faults_;
  std::optional<uid_t> user_;
  std::size_t failed_ = 0;
};

}  // namespace velquara::test
