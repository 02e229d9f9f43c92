// Writes the fuzzers' seeds: what the game itself keeps after a few games (a won gamble and a
// lost one, a gamble taken before any card, free games, a game cut off in its free games),
// each kept form in a folder of its own under the folder given. Run once and the output
// committed; tests/RecallTest.cpp checks that every seed still decodes.
//   velquara-fuzz-seeds DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "../Harness.h"
#include "../WorkedPays.h"
#include "platform/store/KeyValueStore.h"

namespace {

using namespace velquara;

class Texts final : public IKeyValue {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    const auto it = texts.find(key);
    return it == texts.end() ? std::nullopt : std::optional(it->second);
  }
  bool Set(const std::string& key, const std::string& value) override {
    texts[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { texts.erase(key); }
  std::map<std::string, std::string> texts;
};

void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Everything the store holds now, named after `moment`.
void Keep(const std::filesystem::path& dir, const std::string& moment, IStore& store,
          const Texts& texts) {
  const std::optional<Saved> saved = store.Load();
  if (!saved) return;
  Write(dir / "state" / moment, saved->state);
  Write(dir / "settings" / moment, saved->settings);
  const std::vector<GameRecord> games = store.Recall(1);
  if (!games.empty()) Write(dir / "game-log" / moment, games[0].record);
  const std::string& text = texts.texts.at("velquara");
  Write(dir / "key-value" / moment,
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velquara-fuzz-seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  auto owned = std::make_unique<Texts>();
  Texts& texts = *owned;
  OpenResult opened = OpenKeyValueStore(std::move(owned), "velquara");
  IStore& store = *opened.store;
  test::Harness h(test::Options{.seed = 5, .store = &store});

  h.Click(ControlId::Command1);
  h.Click(ControlId::cmdBet5);
  h.Frames(1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Click(ControlId::cmdDouble);
  h.Frames(1);
  h.session.ForceCard(1);
  h.Click(ControlId::cmdRed);
  h.Settle();
  Keep(dir, "gamble-open", store, texts);
  h.session.ForceCard(1);
  h.Click(ControlId::CmdSpades);
  h.Settle();
  Keep(dir, "gamble-lost", store, texts);

  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Click(ControlId::cmdDouble);
  h.Frames(1);
  h.Click(ControlId::cmdTakeWin);
  h.Settle();
  Keep(dir, "gamble-taken", store, texts);

  h.Click(ControlId::cmdBet1);
  h.Frames(1);
  h.Play(ControlId::cmd1Line, test::kThreePyramidsOnOneLine.stops);
  Keep(dir, "free-games", store, texts);

  h.session.ForceStops(test::kThreePyramidsOnOneLine.stops);
  h.Click(ControlId::cmd1Line);
  h.Frames(400);  // into the free games, and left there
  Keep(dir, "free-games-cut-off", store, texts);
  return 0;
}
