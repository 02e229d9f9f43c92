#pragma once

#include <string>
#include <utility>

#include "platform/Store.h"

namespace velquara {

// The store for a game that has nowhere to keep itself. Every Commit returns false, because
// nothing was kept: a true here would tell the game its credit is safe when it is not.
class NullStore final : public IStore {
 public:
  explicit NullStore(std::string why) : error_("not keeping: " + std::move(why)) {}

  bool Keeps() const override { return false; }
  KeepFault Fault() const override { return KeepFault::Nowhere; }
  std::optional<Saved> Load() const override { return std::nullopt; }
  bool Commit(const Change&) override { return false; }
  std::vector<GameRecord> Recall(std::size_t) override { return {}; }
  AsideResult MoveAside(std::string_view) override { return {true, "nothing was kept"}; }
  const std::string& LastError() const override { return error_; }

 private:
  std::string error_;
};

}  // namespace velquara
