// The store the web page keeps the game in, over the browser's localStorage: here over a map
// that can be told to refuse writes, as a full or switched-off storage does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "StoreFixtures.h"
#include "platform/store/KeyValueStore.h"

namespace velquara {
namespace {

using test::SampleCommit;

struct Storage {
  std::map<std::string, std::string> values;
  bool full = false;
  std::size_t limit = std::string::npos;  // the longest text it takes
};

class MapKeyValue final : public IKeyValue {
 public:
  explicit MapKeyValue(Storage& storage) : s_(storage) {}
  std::optional<std::string> Get(const std::string& key) override {
    const auto it = s_.values.find(key);
    return it == s_.values.end() ? std::nullopt : std::optional(it->second);
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (s_.full || value.size() > s_.limit) return false;
    s_.values[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { s_.values.erase(key); }

 private:
  Storage& s_;
};

OpenResult Open(Storage& storage) {
  return OpenKeyValueStore(std::make_unique<MapKeyValue>(storage), "velquara");
}

TEST(KeyValueStore, AReloadComesBackToTheLastCommit) {
  Storage storage;
  {
    OpenResult first = Open(storage);
    ASSERT_EQ(first.outcome, OpenOutcome::Opened) << first.message;
    EXPECT_EQ(first.store->Load(), std::nullopt);
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(first.store->Commit(SampleCommit(n).View()));
  }
  OpenResult again = Open(storage);
  ASSERT_EQ(again.outcome, OpenOutcome::Opened) << again.message;
  EXPECT_EQ(again.store->Load(), SampleCommit(4).AsSaved());
  // The meters carried over still only count up.
  EXPECT_FALSE(again.store->Commit(SampleCommit(1).View()));
  EXPECT_TRUE(again.store->Commit(SampleCommit(5).View())) << again.store->LastError();
  EXPECT_EQ(storage.values.count("velquara.probe"), 0u);
}

// The page keeps its history across a reload, as the desktop's store keeps it.
TEST(KeyValueStore, TheHistoryComesBackWithTheGame) {
  Storage storage;
  {
    OpenResult first = Open(storage);
    for (int n = 1; n <= 40; ++n) ASSERT_TRUE(first.store->Commit(SampleCommit(n).View()));
  }
  OpenResult again = Open(storage);
  ASSERT_EQ(again.outcome, OpenOutcome::Opened) << again.message;
  EXPECT_EQ(again.store->Load(), SampleCommit(40).AsSaved());
  const std::vector<GameRecord> games = again.store->Recall(20);
  ASSERT_EQ(games.size(), 13u);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const SampleCommit made(3 * (13 - static_cast<std::int64_t>(i)));  // games 13 down to 1
    EXPECT_EQ(games[i].number, made.n / 3);
    EXPECT_EQ(games[i].time, 1'700'000'000'000 + made.n);
    EXPECT_EQ(games[i].record, made.record);
  }
  // A game written again under its number replaces its record; the next one goes on top.
  SampleCommit replay(39);
  replay.record = {1, 2, 3};
  replay.meters = SampleCommit(41).meters;
  Change change = replay.View();
  change.game = PlayedGame{13, 5, replay.record};
  ASSERT_TRUE(again.store->Commit(change));
  EXPECT_EQ(Open(storage).store->Recall(1).front(), (GameRecord{13, 5, {1, 2, 3}}));
}

// A thousand games come back for the records; past that the oldest go. A storage that cannot
// take so long a text keeps the game and the eleven games the recall reads.
TEST(KeyValueStore, KeepsAThousandGamesOrAtLeastTheRecalls) {
  const auto commit = [](std::int64_t game) {
    SampleCommit c(3 * game);
    c.record.resize(8);
    return c;
  };
  Storage storage;
  {
    OpenResult first = Open(storage);
    for (std::int64_t g = 1; g <= kHistoryKept + 5; ++g) {
      const SampleCommit c = commit(g);
      ASSERT_TRUE(first.store->Commit(c.View())) << g;
    }
  }
  OpenResult again = Open(storage);
  ASSERT_EQ(again.outcome, OpenOutcome::Opened) << again.message;
  const std::vector<GameRecord> games = again.store->Recall(static_cast<std::size_t>(kHistoryKept));
  ASSERT_EQ(games.size(), static_cast<std::size_t>(kHistoryKept));
  EXPECT_EQ(games.front().number, kHistoryKept + 5);
  EXPECT_EQ(games.back().number, 6);

  storage.limit = 2000;
  const SampleCommit next = commit(kHistoryKept + 6);
  ASSERT_TRUE(again.store->Commit(next.View())) << again.store->LastError();
  EXPECT_EQ(Open(storage).store->Load(), next.AsSaved());
  EXPECT_EQ(Open(storage).store->Recall(100).size(), 11u);
}

// What an earlier page kept, before it kept games, still comes back.
TEST(KeyValueStore, TheFirstLayoutStillOpens) {
  Storage storage;
  storage.values["velquara"] =
      "velquara-store 1\nstate 0a0b\nsettings -\nmeters 5000 20 0 0 0 1 0 0\n";
  const OpenResult opened = Open(storage);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  ASSERT_TRUE(opened.store->Load());
  EXPECT_EQ(opened.store->Load()->state, (std::vector<std::uint8_t>{10, 11}));
  EXPECT_EQ(opened.store->Load()->meters.creditIn, 5000u);
  EXPECT_TRUE(opened.store->Recall(10).empty());
}

TEST(KeyValueStore, AWriteTheBrowserRefusesLeavesTheLastCommit) {
  Storage storage;
  OpenResult opened = Open(storage);
  ASSERT_TRUE(opened.store->Commit(SampleCommit(1).View()));
  storage.full = true;
  EXPECT_FALSE(opened.store->Commit(SampleCommit(2).View()));
  EXPECT_NE(opened.store->LastError().find("storage"), std::string::npos);
  EXPECT_EQ(opened.store->Load(), SampleCommit(1).AsSaved());
  storage.full = false;
  EXPECT_EQ(Open(storage).store->Load(), SampleCommit(1).AsSaved());
}

TEST(KeyValueStore, AStorageThatTakesNothingIsNotKept) {
  Storage storage;
  storage.full = true;
  const OpenResult opened = Open(storage);
  EXPECT_EQ(opened.outcome, OpenOutcome::NotKeeping);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_FALSE(opened.message.empty());
}

// A storage that fills up between two visits still holds the game: it comes back, said not
// to be kept, and is kept again as soon as the storage takes a write.
TEST(KeyValueStore, AFullStorageGivesBackTheGameItHolds) {
  Storage storage;
  ASSERT_TRUE(Open(storage).store->Commit(SampleCommit(1).View()));
  storage.full = true;
  OpenResult opened = Open(storage);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  EXPECT_EQ(opened.store->Load(), SampleCommit(1).AsSaved());
  EXPECT_EQ(opened.store->Fault(), KeepFault::StorageRefused);
  EXPECT_NE(opened.store->LastError().find("storage"), std::string::npos);
  EXPECT_FALSE(opened.store->Commit(SampleCommit(2).View()));
  storage.full = false;
  EXPECT_TRUE(opened.store->Commit(SampleCommit(2).View()));
  EXPECT_EQ(opened.store->Fault(), KeepFault::None);
  EXPECT_EQ(Open(storage).store->Load(), SampleCommit(2).AsSaved());
}

TEST(KeyValueStore, DamagedTextIsPutAsideAndANewGameStarted) {
  for (const std::string text :
       {"velquara-store 1\nstate 0g\nsettings -\nmeters 0 0 0 0 0 0 0 0\n",
        "velquara-store 1\nstate 00\nsettings -\nmeters 1 2 3\n", "", "nonsense",
        // a game where the first layout had none, and games cut short or garbled
        "velquara-store 1\nstate 00\nsettings -\nmeters 0 0 0 0 0 0 0 0\ngame 1 5 00\n",
        "velquara-store 2\nstate 00\nsettings -\nmeters 0 0 0 0 0 0 0 0\ngame 1 5\n",
        "velquara-store 2\nstate 00\nsettings -\nmeters 0 0 0 0 0 0 0 0\ngame 1 5 0g\n",
        "velquara-store 2\nstate 00\nsettings -\nmeters 0 0 0 0 0 0 0 0\ngame 0 5 00\n",
        "velquara-store 2\nstate 00\nsettings -\nmeters 0 0 0 0 0 0 0 0\ngames 1 5 00\n"}) {
    Storage storage;
    storage.values["velquara"] = text;
    storage.values["velquara.damaged-1"] = "an older one";
    const OpenResult opened = Open(storage);
    EXPECT_EQ(opened.outcome, OpenOutcome::StartedAfresh) << text;
    EXPECT_EQ(opened.store->Load(), std::nullopt);
    EXPECT_EQ(storage.values["velquara.damaged-2"], text);
    EXPECT_EQ(storage.values["velquara.damaged-1"], "an older one");
    EXPECT_EQ(storage.values.count("velquara"), 0u);
  }
}

TEST(KeyValueStore, ANewerLayoutIsLeftAlone) {
  Storage storage;
  storage.values["velquara"] = "velquara-store 3\nwhatever comes next\n";
  const OpenResult opened = Open(storage);
  EXPECT_EQ(opened.outcome, OpenOutcome::NewerVersion);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_EQ(storage.values["velquara"], "velquara-store 3\nwhatever comes next\n");
}

TEST(KeyValueStore, MovingAsideKeepsTheOldText) {
  Storage storage;
  OpenResult opened = Open(storage);
  ASSERT_TRUE(opened.store->Commit(SampleCommit(3).View()));
  const std::string kept = storage.values["velquara"];
  const AsideResult aside = opened.store->MoveAside("the state does not decode");
  ASSERT_TRUE(aside.ok) << aside.message;
  EXPECT_EQ(storage.values["velquara.damaged-1"], kept);
  EXPECT_EQ(Open(storage).store->Load(), std::nullopt);
}

// The text's numbers are digits alone, within their type: a stream would read "-1" into an
// unsigned meter as its top, and take a sign or a time past any clock.
TEST(KeyValueStore, ANumberOutsideItsRangeIsDamage) {
  Storage written;
  {
    OpenResult first = Open(written);
    ASSERT_TRUE(first.store->Commit(SampleCommit(3).View()));
  }
  const std::string good = written.values.at("velquara");
  const std::string meters = "\nmeters " + std::to_string(SampleCommit(3).meters.creditIn);
  const std::string time = " " + std::to_string(1'700'000'000'003) + " ";
  ASSERT_NE(good.find(meters), std::string::npos) << good;
  ASSERT_NE(good.find(time), std::string::npos) << good;
  struct Case {
    const char* name;
    std::string from, to;
    bool opens;
  };
  const Case cases[] = {
      {"as written", meters, meters, true},
      {"a meter at its top", meters, "\nmeters 18446744073709551615", true},
      {"a meter past its top", meters, "\nmeters 18446744073709551616", false},
      {"a negative meter", meters, "\nmeters -1500", false},
      {"a meter with a sign", meters, "\nmeters +1500", false},
      {"a layout with a sign", "velquara-store 2", "velquara-store +2", false},
      {"a game at the last time", time, " 253402300799999 ", true},
      {"a game past it", time, " 253402300800000 ", false},
      {"a game before 1970", time, " -1 ", false},
  };
  for (const Case& c : cases) {
    Storage storage;
    std::string text = good;
    text.replace(text.find(c.from), c.from.size(), c.to);
    storage.values["velquara"] = text;
    const OpenResult opened = Open(storage);
    EXPECT_EQ(opened.outcome, c.opens ? OpenOutcome::Opened : OpenOutcome::StartedAfresh)
        << c.name << ": " << opened.message;
  }
}

// The games are taken oldest first whatever the text's order, so the ones kept are those a
// reload of the next text keeps: a game a thousand before the newest is let go either way.
TEST(KeyValueStore, GamesOutOfOrderAreKeptAsAReloadKeepsThem) {
  Storage storage;
  {
    OpenResult first = Open(storage);
    ASSERT_TRUE(first.store->Commit(SampleCommit(1).View()));
  }
  storage.values["velquara"] += "game 2 1700000000000 0102\ngame 1500 1700000000001 0304\n";
  OpenResult opened = Open(storage);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  const std::vector<GameRecord> games = opened.store->Recall(10);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].number, 1500);
  ASSERT_TRUE(opened.store->Commit(SampleCommit(2).View()));
  EXPECT_EQ(Open(storage).store->Recall(10), games);
}

// The key-value fuzzer starts from texts the game wrote (tests/fuzz/seeds/key-value/): each
// must still open, or the fuzzer would start from nothing.
TEST(KeyValueStore, EachFuzzSeedOpens) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VELQUARA_SOURCE_DIR) / "tests/fuzz/seeds/key-value")) {
    std::ifstream in(entry.path(), std::ios::binary);
    Storage storage;
    storage.values["velquara"].assign(std::istreambuf_iterator<char>(in), {});
    const OpenResult opened = Open(storage);
    EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << entry.path() << ": " << opened.message;
    EXPECT_FALSE(opened.store->Recall(10).empty()) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 3);
}

}  // namespace
}  // namespace velquara
