// libFuzzer target: any text as the web page finds it in the browser's storage. A store that
// opens on it must write it again, when its commit is repeated, as a text that opens to the
// same commit and games.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Repair.h"
#include "platform/store/KeyValueStore.h"

namespace {

class Texts final : public velquara::IKeyValue {
 public:
  explicit Texts(std::map<std::string, std::string>& texts) : texts_(texts) {}
  std::optional<std::string> Get(const std::string& key) override {
    const auto it = texts_.find(key);
    return it == texts_.end() ? std::nullopt : std::optional(it->second);
  }
  bool Set(const std::string& key, const std::string& value) override {
    texts_[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { texts_.erase(key); }

 private:
  std::map<std::string, std::string>& texts_;
};

constexpr const char* kKey = "velquara";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquara;
  using fuzz::Check;
  std::map<std::string, std::string> texts{
      {kKey, std::string(reinterpret_cast<const char*>(data), size)}};
  OpenResult first = OpenKeyValueStore(std::make_unique<Texts>(texts), kKey);
  if (first.outcome != OpenOutcome::Opened || !first.store) return 0;
  const std::optional<Saved> saved = first.store->Load();
  if (!saved) return 0;
  // The text keeps the last ten games, however many it was given.
  const std::vector<GameRecord> games = first.store->Recall(10);
  Check(first.store->Commit(Change{saved->state, saved->settings, saved->meters, std::nullopt}));

  std::map<std::string, std::string> again{{kKey, texts.at(kKey)}};
  OpenResult second = OpenKeyValueStore(std::make_unique<Texts>(again), kKey);
  Check(second.outcome == OpenOutcome::Opened && second.store);
  Check(second.store->Load() == saved);
  Check(second.store->Recall(10) == games);
  return 0;
}
