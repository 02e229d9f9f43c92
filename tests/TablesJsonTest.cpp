// velquara-resources tables --json: the art generators and the end-to-end script take the
// game's tables from it, so it must be valid JSON, carry the tables' own values, and fail
// loudly rather than hand over a cut-off copy; so must the tool's other commands.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "display/Lamps.h"
#include "display/Meters.h"
#include "display/PictureTable.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "resources/Embedded.h"
#include "rules/ControlTable.h"

namespace velquara {
namespace {

// Accepts exactly the JSON the writer can produce: objects, arrays, strings with escapes,
// integers, true and false. Enough to catch a stray or missing comma or bracket.
class JsonCheck {
 public:
  static bool Valid(std::string_view text) {
    JsonCheck c{text};
    return c.Value() && (c.Space(), c.at_ == text.size());
  }

 private:
  explicit JsonCheck(std::string_view text) : s_(text) {}

  void Space() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n')) ++at_;
  }
  bool Eat(char c) {
    Space();
    if (at_ >= s_.size() || s_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (static_cast<unsigned char>(s_[at_]) < 0x20) return false;
      at_ += s_[at_] == '\\' ? 2 : 1;
    }
    return Eat('"');
  }
  bool Number() {
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > digits && (s_[digits] != '0' || at_ == digits + 1);
  }
  template <class Member>
  bool Members(char close, Member member) {
    if (Eat(close)) return true;
    do {
      if (!member()) return false;
    } while (Eat(','));
    return Eat(close);
  }
  bool Value() {
    Space();
    if (at_ >= s_.size()) return false;
    switch (s_[at_]) {
      case '{': ++at_; return Members('}', [this] { return String() && Eat(':') && Value(); });
      case '[': ++at_; return Members(']', [this] { return Value(); });
      case '"': return String();
      case 't': return Word("true");
      case 'f': return Word("false");
      default: return Number();
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

TEST(JsonCheck, TellsWellFormedTextFromBroken) {
  struct Case {
    std::string_view text;
    bool valid;
  } const cases[] = {
      {R"({"a": [1, -20, 0], "b": {"c": "x\"y", "d": true, "e": false}})", true},
      {"[]", true},
      {R"({"a": [1, 2,]})", false},     // trailing comma
      {R"({"a": [1 2]})", false},       // missing comma
      {R"({"a": [1, 2])", false},       // unclosed object
      {R"({"a" [1]})", false},          // missing colon
      {R"({"a": "x"y"})", false},       // unescaped quote
      {R"({"a": 01})", false},          // leading zero
      {R"({"a": 1} {"b": 2})", false},  // two documents
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonCheck::Valid(c.text), c.valid) << c.text;
}

struct Outcome {
  int status;
  std::string out, err;
};

// Runs velquara-resources with ARGS, standard output sent to REDIRECT (or captured).
Outcome Resources(const std::string& args, const std::string& redirect = "") {
  // ctest may run the other tests of this file at the same time, each in its own process.
  const std::string stem = ::testing::TempDir() + "tables-" + std::to_string(getpid());
  const std::string out = stem + ".out", err = stem + ".err";
  const std::string command = std::string(VELQUARA_RESOURCES_EXE) + " " + args + " >" +
                              (redirect.empty() ? out : redirect) + " 2>" + err;
  const int status = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, redirect.empty() ? slurp(out) : "",
                  slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return outcome;
}

// The text of a top-level member's value; the writer starts each top-level key on a line
// of its own, indented by two.
std::string_view Member(std::string_view json, std::string_view key) {
  const std::string head = "\n  \"" + std::string(key) + "\": ";
  std::size_t at = json.find(head);
  if (at == std::string_view::npos) return {};
  at += head.size();
  const std::size_t end = json.find("\n  \"", at);
  return json.substr(at, end == std::string_view::npos ? end : end - at);
}

std::string Numbers(const auto& values) {
  std::string text = "[";
  for (const auto v : values) text += (text.size() > 1 ? ", " : "") + std::to_string(v);
  return text + "]";
}

class TablesJson : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = Resources("tables --json"); }
  static Outcome run_;
};
Outcome TablesJson::run_;

TEST_F(TablesJson, IsOneValidDocumentWithItsKeysInAFixedOrder) {
  ASSERT_EQ(run_.status, 0) << run_.err;
  EXPECT_EQ(run_.err, "");
  EXPECT_TRUE(JsonCheck::Valid(run_.out));
  std::vector<std::string> keys;
  for (std::size_t at = run_.out.find("\n  \""); at != std::string::npos;
       at = run_.out.find("\n  \"", at + 1)) {
    keys.push_back(run_.out.substr(at + 4, run_.out.find('"', at + 4) - at - 4));
  }
  const std::vector<std::string> want{
      "controls",     "timers",    "paylines",   "symbols",      "reel_strip", "line_pays",
      "scatter_pays", "pay_order", "free_games", "line_colours", "lamps",      "meter_windows",
      "reels",        "pictures",  "icon",       "sounds",       "cues"};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(Resources("tables --json").out, run_.out);
}

TEST_F(TablesJson, CarriesTheTablesOwnValues) {
  const ButtonLayout& spin = Layout(ControlId::cmdSpin);
  EXPECT_NE(Member(run_.out, "controls")
                .find("{\"name\": \"cmdSpin\", \"x\": " + std::to_string(spin.x) +
                      ", \"y\": " + std::to_string(spin.y) + ", \"w\": " + std::to_string(spin.w) +
                      ", \"h\": " + std::to_string(spin.h) + ", \"visible\": true"),
            std::string_view::npos);

  const std::string_view paylines = Member(run_.out, "paylines");
  const std::string first = Numbers(kPaylines[0]);
  EXPECT_EQ(paylines.substr(paylines.find('[', 1), first.size()), first);

  EXPECT_NE(
      Member(run_.out, "line_pays")
          .find("\"TUT\": " + Numbers(kLinePays[static_cast<std::size_t>(Group(Symbol::Tut))])),
      std::string_view::npos);

  // The lamps the pictures are drawn with are the ones the paying lines start from.
  const std::string_view lamps = Member(run_.out, "lamps");
  EXPECT_NE(lamps.find("\"column_left\": " + Numbers(kLampColumnLeft)), std::string_view::npos);
  std::size_t from = 0;
  for (const Lamp& lamp : kLamps) {
    const std::string want = std::string("{\"side\": \"") +
                             (lamp.side == LampSide::Left ? "left" : "right") +
                             "\", \"y\": " + std::to_string(lamp.y) + "}";
    from = lamps.find(want, from);
    ASSERT_NE(from, std::string_view::npos) << want;
    ++from;
  }

  EXPECT_NE(Member(run_.out, "meter_windows")
                .find("\"suit\": " + Numbers(std::array{kSuitWindow.left, kSuitWindow.top,
                                                        kSuitWindow.right, kSuitWindow.bottom})),
            std::string_view::npos);

  const std::string_view pictures = Member(run_.out, "pictures");
  std::size_t count = 0;
  for (std::size_t at = pictures.find("\"name\""); at != std::string_view::npos;
       at = pictures.find("\"name\"", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, kPictures.size());
  EXPECT_EQ(pictures.find("{\"name\": \"" + std::string(kPictures[0].name) + "\""), 6u);
}

TEST(TablesCommand, FailsWithAMessageWhenItCannotWriteOrIsMisused) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::string args, redirect;
    int status;
    std::string_view message;
  } const cases[] = {
      {"tables --json", "/dev/full", 1, "velquara-resources: cannot write the tables"},
      {"tables --json", "&-", 1, "velquara-resources: standard output is closed"},
      {"list", "/dev/full", 1, "velquara-resources: cannot write the output"},
      {"list", "&-", 1, "velquara-resources: standard output is closed"},
      {"list", "/dev/null", 0, ""},
      {"tables", "", 2, "usage:"},
      {"tables --xml", "", 2, "usage:"},
      {"extract 'NO\033[2JSUCH' x", "", 1,
       "velquara-resources: no resource named 'NO\\x1b[2JSUCH'"},
      {"extract PAYTABLE /", "", 1, "velquara-resources: '/': is a folder"},
      // A device is written through, never replaced.
      {"extract PAYTABLE /dev/null", "", 0, ""},
      {"extract PAYTABLE /dev/full", "", 1,
       "velquara-resources: '/dev/full': cannot write: No space left on device"},
  };
  for (const Case& c : cases) {
    const Outcome run = Resources(c.args, c.redirect);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.args << ": " << run.err;
  }
}

// A resource is written whole or not at all: a write that fails part way (here at the file
// size limit, as on a full disk) leaves what the file held before and nothing beside it.
TEST(ExtractCommand, WritesTheWholeFileOrLeavesItAsItWas) {
  const std::filesystem::path dir = ::testing::TempDir() + "extract-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "pay.bmp").string();
  const auto slurp = [](const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  };
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir))
      names.push_back(f.path().filename().string());
    return names;
  };
  const EmbeddedResources resources;
  const ResourceView* paytable = resources.Find("PAYTABLE");
  ASSERT_NE(paytable, nullptr);
  ASSERT_GT(paytable->bytes.size(), 100'000u);

  std::ofstream(target) << "the file as it was";
  // 64 blocks of 512 bytes: the write stops part way through the picture.
  const std::string limited = "trap '' XFSZ; ulimit -f 64; exec " +
                              std::string(VELQUARA_RESOURCES_EXE) + " extract PAYTABLE " + target +
                              " 2>" + (dir / "err").string();
  const int status = std::system(("sh -c \"" + limited + "\"").c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_NE(slurp((dir / "err").string()).find("cannot write: File too large"), std::string::npos)
      << slurp((dir / "err").string());
  std::filesystem::remove(dir / "err");
  EXPECT_EQ(slurp(target), "the file as it was");
  EXPECT_EQ(files(), std::vector<std::string>{"pay.bmp"});

  const Outcome whole = Resources("extract PAYTABLE " + target);
  EXPECT_EQ(whole.status, 0) << whole.err;
  const std::string written = slurp(target);
  EXPECT_TRUE(
      written.size() == paytable->bytes.size() &&
      std::equal(written.begin(), written.end(), paytable->bytes.begin(),
                 [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
  EXPECT_EQ(files(), std::vector<std::string>{"pay.bmp"});

  // Through a link the file it names is written; the link stays a link.
  std::ofstream(target) << "the file as it was";
  std::filesystem::create_symlink("pay.bmp", dir / "link.bmp");
  const Outcome linked = Resources("extract PAYTABLE " + (dir / "link.bmp").string());
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bmp"));
  EXPECT_EQ(slurp(target).size(), paytable->bytes.size());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velquara
