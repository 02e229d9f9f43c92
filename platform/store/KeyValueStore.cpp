#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <sstream>
#include <vector>

#include "platform/store/CheckChange.h"
#include "platform/store/MemoryStore.h"

namespace velquara {

namespace {

// The text's first line names its layout; a later game may write a higher number. Layout 1
// had no games; 2 adds the last ones played, a line each.
constexpr int kLayout = 2;
constexpr const char* kHeader = "velquara-store";

// The games the text keeps: the whole history, as the desktop's store keeps it, for the
// records. Each is a hundred bytes or a few hundred, and the whole text is written again at
// every commit. A browser whose storage cannot take that much keeps the games the recall
// pages through, and the game with them, rather than nothing.
constexpr std::size_t kGamesKept = static_cast<std::size_t>(kHistoryKept);
constexpr std::size_t kGamesAtLeast = 11;  // the recall's ten and the one before them

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Unhex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (char c : {text[i], text[i + 1]}) {
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

// Empty bytes are written as "-", so that every field is a word.
std::string Field(std::span<const std::uint8_t> bytes) {
  return bytes.empty() ? "-" : Hex(bytes);
}

std::string Encode(const Change& change, const std::vector<GameRecord>& games) {
  std::ostringstream out;
  out << kHeader << ' ' << kLayout << "\nstate " << Field(change.state) << "\nsettings "
      << Field(change.settings) << "\nmeters";
  for (const auto& meter : kMeters) out << ' ' << change.meters.*meter.second;
  out << '\n';
  for (const GameRecord& g : games) {
    out << "game " << g.number << ' ' << g.time << ' ' << Field(g.record) << '\n';
  }
  return out.str();
}

// The games to keep once `change` is in: the last ones, the highest number first, the change's
// own game replacing an earlier record under its number.
std::vector<GameRecord> GamesAfter(std::vector<GameRecord> games, const Change& change,
                                   std::size_t kept) {
  if (change.game) {
    std::erase_if(games, [&](const GameRecord& g) { return g.number == change.game->number; });
    GameRecord played{change.game->number, change.game->time, {}};
    played.record.assign(change.game->record.begin(), change.game->record.end());
    games.push_back(std::move(played));
  }
  std::sort(games.begin(), games.end(),
            [](const GameRecord& a, const GameRecord& b) { return a.number > b.number; });
  if (games.size() > kept) games.resize(kept);
  return games;
}

// A number as the text writes one: decimal digits alone, no sign, no space, no more than its
// type holds. A stream's own reading takes a sign, and wraps a negative into an unsigned.
template <class T>
bool ReadNumber(std::istream& in, T& value) {
  std::string word;
  if (!(in >> word)) return false;
  if (word.empty() || word.front() < '0' || word.front() > '9') return false;
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end;
}

struct Decoded {
  int layout = 0;
  std::optional<Saved> saved;  // nothing when the text is damaged
  std::vector<GameRecord> games;
};

Decoded Decode(const std::string& text) {
  std::istringstream in(text);
  Decoded d;
  std::string word, state, settings;
  if (!(in >> word) || word != kHeader || !ReadNumber(in, d.layout)) return {};
  if (d.layout < 1 || d.layout > kLayout) return d;
  if (!(in >> word) || word != "state" || !(in >> state)) return d;
  if (!(in >> word) || word != "settings" || !(in >> settings)) return d;
  if (!(in >> word) || word != "meters") return d;
  Saved saved;
  for (const auto& meter : kMeters) {
    if (!ReadNumber(in, saved.meters.*meter.second)) return d;
  }
  std::vector<GameRecord> games;
  while (in >> word) {
    GameRecord g;
    std::string record;
    if (d.layout < 2 || word != "game" || !ReadNumber(in, g.number) || !ReadNumber(in, g.time) ||
        !(in >> record)) {
      return d;
    }
    auto bytes = Unhex(record == "-" ? "" : record);
    if (!bytes || g.number < 1 || g.time > kLatestTime) return d;
    g.record = std::move(*bytes);
    games.push_back(std::move(g));
  }
  auto stateBytes = Unhex(state == "-" ? "" : state);
  auto settingsBytes = Unhex(settings == "-" ? "" : settings);
  if (!stateBytes || !settingsBytes) return d;
  saved.state = std::move(*stateBytes);
  saved.settings = std::move(*settingsBytes);
  d.saved = std::move(saved);
  d.games = std::move(games);
  return d;
}

class KeyValueStore final : public IStore {
 public:
  KeyValueStore(std::unique_ptr<IKeyValue> storage, std::string key)
      : storage_(std::move(storage)), key_(std::move(key)) {}

  // Puts the text's last commit and its games in memory, the oldest game first whatever the
  // text's order, so that the games let go are the ones a reload of its next text lets go;
  // false when it does not decode.
  bool Take(const Saved& saved, std::vector<GameRecord> games) {
    if (!memory_.Commit(Change{saved.state, saved.settings, saved.meters, std::nullopt}))
      return false;
    std::stable_sort(games.begin(), games.end(),
                     [](const GameRecord& a, const GameRecord& b) { return a.number < b.number; });
    for (auto g = games.begin(); g != games.end(); ++g) {
      const Change change{saved.state, saved.settings, saved.meters,
                          PlayedGame{g->number, g->time, g->record}};
      if (!memory_.Commit(change)) return false;
    }
    return true;
  }

  // The storage took no test write as the page opened: the game reads, and says that it is
  // not kept until a commit goes through again.
  void WritesRefused() {
    fault_ = KeepFault::StorageRefused;
    error_ = "the browser did not keep the game: its storage is full or switched off";
  }

  bool Keeps() const override { return true; }
  KeepFault Fault() const override { return fault_; }
  std::optional<Saved> Load() const override { return memory_.Load(); }

  bool Commit(const Change& change) override {
    if (!keeping_) {
      error_ = "not keeping: the damaged game could not be put aside";
      fault_ = KeepFault::StorageRefused;
      return false;
    }
    const std::optional<Saved> last = memory_.Load();
    if (std::string why = RefuseChange(last ? &last->meters : nullptr, change); !why.empty()) {
      error_ = std::move(why);
      return false;
    }
    const auto kept = [&](std::size_t count) {
      return storage_->Set(key_, Encode(change, GamesAfter(memory_.Recall(count), change, count)));
    };
    if (!kept(kGamesKept) && !kept(kGamesAtLeast)) {
      error_ = "the browser did not keep the game: its storage is full or switched off";
      fault_ = KeepFault::StorageRefused;
      return false;
    }
    // Cannot fail: the meters were checked above.
    memory_.Commit(change);
    fault_ = KeepFault::None;
    return true;
  }

  std::vector<GameRecord> Recall(std::size_t count) override { return memory_.Recall(count); }

  AsideResult MoveAside(std::string_view reason) override {
    if (const std::optional<std::string> text = storage_->Get(key_)) {
      const std::string aside = PutAside(*storage_, key_, *text);
      if (aside.empty()) {
        keeping_ = false;
        return {false, "the game could not be put aside, so nothing more is kept"};
      }
      storage_->Remove(key_);
      memory_.MoveAside(reason);
      return {true, "kept as " + aside + " (" + std::string(reason) + ")"};
    }
    memory_.MoveAside(reason);
    return {true, "nothing was kept"};
  }

  const std::string& LastError() const override { return error_; }

  // Copies `text` under the first free name after `key`; the name, or empty when it failed.
  static std::string PutAside(IKeyValue& storage, const std::string& key, const std::string& text) {
    for (int n = 1; n < 1000; ++n) {
      const std::string name = key + ".damaged-" + std::to_string(n);
      if (storage.Get(name)) continue;
      return storage.Set(name, text) ? name : std::string();
    }
    return {};
  }

 private:
  std::unique_ptr<IKeyValue> storage_;
  std::string key_;
  MemoryStore memory_;
  bool keeping_ = true;
  KeepFault fault_ = KeepFault::None;
  std::string error_;
};

}  // namespace

OpenResult OpenKeyValueStore(std::unique_ptr<IKeyValue> storage, std::string key) {
  IKeyValue& kv = *storage;
  // Some browsers give a page storage that takes nothing (private windows, storage off), and
  // a full one takes nothing more. What it holds is read all the same: a full storage still
  // has the player's game, which comes back and is said not to be kept from then on.
  const std::string probe = key + ".probe";
  const bool writable = kv.Set(probe, "1");
  if (writable) kv.Remove(probe);

  const std::optional<std::string> text = kv.Get(key);
  if (!writable && !text) {
    return {OpenOutcome::NotKeeping, nullptr,
            "the browser keeps nothing for this page: playing on without keeping"};
  }
  auto store = std::make_unique<KeyValueStore>(std::move(storage), key);
  if (!writable) store->WritesRefused();
  if (!text) return {OpenOutcome::Opened, std::move(store), {}};
  const Decoded decoded = Decode(*text);
  if (decoded.layout > kLayout) {
    return {OpenOutcome::NewerVersion, nullptr,
            "the game kept in this browser is from a newer version of Velquara"};
  }
  if (decoded.saved && store->Take(*decoded.saved, decoded.games)) {
    return {OpenOutcome::Opened, std::move(store), {}};
  }
  const std::string aside = KeyValueStore::PutAside(kv, key, *text);
  if (aside.empty()) {
    return {OpenOutcome::NotKeeping, nullptr,
            "the game kept in this browser is damaged and could not be put aside: playing on "
            "without keeping"};
  }
  kv.Remove(key);
  return {
      OpenOutcome::StartedAfresh, std::move(store),
      "the game kept in this browser was damaged: kept as " + aside + ", and a new one started"};
}

}  // namespace velquara
