#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace velquara::test {

// A folder of its own under $TMPDIR for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/velquara-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder, sorted.
inline std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Commit number `n` of a game as the game would make them: a 400-byte state and 30 bytes of
// settings that say which commit they are, meters that rise with n, and a 300-byte record of
// game n / 3 every third commit. Different n give different bytes throughout.
struct SampleCommit {
  explicit SampleCommit(std::int64_t number) : n(number), state(400), settings(30) {
    for (std::size_t i = 0; i < state.size(); ++i) {
      state[i] = static_cast<std::uint8_t>((n >> (8 * (i % 8))) ^ (i / 8));
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
      settings[i] = static_cast<std::uint8_t>(n * 7 + static_cast<std::int64_t>(i));
    }
    const auto u = static_cast<std::uint64_t>(number);
    meters = AccountingMeters{u * 500, u * 20, u * 17, u, u / 2, u, u / 4, u / 3};
    if (n % 3 == 0) {
      record.resize(300);
      for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(n + static_cast<std::int64_t>(i) * 13);
      }
    }
  }

  Change View() const {
    Change c{state, settings, meters, std::nullopt};
    if (!record.empty()) c.game = PlayedGame{n / 3, 1'700'000'000'000 + n, record};
    return c;
  }
  Saved AsSaved() const { return Saved{state, settings, meters}; }

  std::int64_t n;
  std::vector<std::uint8_t> state;
  std::vector<std::uint8_t> settings;
  std::vector<std::uint8_t> record;
  AccountingMeters meters;
};

// Which sample commit a kept state is, from the first eight bytes.
inline std::int64_t SampleNumber(const std::vector<std::uint8_t>& state) {
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < 8 && i < state.size(); ++i) {
    n |= static_cast<std::uint64_t>(state[i]) << (8 * i);
  }
  return static_cast<std::int64_t>(n);
}

}  // namespace velquara::test

namespace velquara {

// Saved in a failure message: which sample it is, and its meters, instead of raw bytes.
inline void PrintTo(const Saved& saved, std::ostream* os) {
  *os << "{state " << saved.state.size() << " bytes (sample " << test::SampleNumber(saved.state)
      << "), settings " << saved.settings.size() << " bytes, meters";
  for (const auto& [name, field] : kMeters) *os << " " << saved.meters.*field;
  *os << "}";
}

}  // namespace velquara
