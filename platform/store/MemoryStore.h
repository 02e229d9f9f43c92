#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Store.h"
#include "platform/store/CheckChange.h"

namespace velquara {

// Keeps everything in memory, with the file store's rules, for tests and tools. It can be told
// to fail commits, so the game's handling of a full disk can be tried without one.
class MemoryStore final : public IStore {
 public:
  static constexpr std::size_t kAlways = std::numeric_limits<std::size_t>::max();

  bool Keeps() const override { return true; }
  KeepFault Fault() const override { return fault_; }
  std::optional<Saved> Load() const override { return saved_; }

  bool Commit(const Change& change) override {
    ++commitsTried_;
    if (failing_ > 0) {
      if (failing_ != kAlways) --failing_;
      error_ = "the store was told to fail this commit";
      fault_ = failAs_;
      return false;
    }
    if (std::string why = RefuseChange(saved_ ? &saved_->meters : nullptr, change); !why.empty()) {
      error_ = std::move(why);
      return false;
    }
    // Everything is copied before anything is replaced, so a throw leaves the last commit.
    Saved next{{change.state.begin(), change.state.end()},
               {change.settings.begin(), change.settings.end()},
               change.meters};
    if (change.game) {
      const std::int64_t number = change.game->number;
      GameRecord record{number, change.game->time, {}};
      record.record.assign(change.game->record.begin(), change.game->record.end());
      games_[number] = std::move(record);
      games_.erase(games_.begin(), games_.upper_bound(number - kHistoryKept));
    }
    saved_ = std::move(next);
    fault_ = KeepFault::None;
    return true;
  }

  std::vector<GameRecord> Recall(std::size_t count) override {
    std::vector<GameRecord> out;
    for (auto it = games_.rbegin(); it != games_.rend() && out.size() < count; ++it) {
      out.push_back(it->second);
    }
    return out;
  }

  AsideResult MoveAside(std::string_view reason) override {
    ++asideCount_;
    saved_.reset();
    games_.clear();
    return {true, "moved aside in memory: " + std::string(reason)};
  }

  const std::string& LastError() const override { return error_; }

  // The next `count` commits fail and change nothing, as `fault` would; kAlways until called
  // again with 0.
  void FailNextCommits(std::size_t count, KeepFault fault = KeepFault::DiskFull) {
    failing_ = count;
    failAs_ = fault;
  }
  // As a store that opened for reading only: its commits fail from the start.
  void StartReadOnly() {
    failing_ = kAlways;
    failAs_ = fault_ = KeepFault::ReadOnly;
  }
  std::size_t AsideCount() const { return asideCount_; }
  std::size_t CommitsTried() const { return commitsTried_; }

 private:
  std::optional<Saved> saved_;
  std::map<std::int64_t, GameRecord> games_;
  std::size_t failing_ = 0;
  KeepFault failAs_ = KeepFault::DiskFull;
  KeepFault fault_ = KeepFault::None;
  std::size_t asideCount_ = 0;
  std::size_t commitsTried_ = 0;
  std::string error_;
};

}  // namespace velquara
