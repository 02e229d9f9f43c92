/*
 * Drives the replay runner, which plays the game from a text script of commands such as click,
 * stops, card, frames, settle, dump and meters, and writes each dump as one JSON line. Scripts go
 * through test::Replay, the output stream through RunScript, and the command line through
 * ReplayMain by way of the local Main; the built program is also run through a pipe. Field and
 * Keys read numbers and key order out of dump lines with regular expressions instead of parsing
 * the JSON. Status 0 is a clean run, 2 a bad line, option or clock limit, and 3 a settle that ran
 * past its limit.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"

namespace velquara {
namespace {

using test::Replay;

// The value of a top-level number field of a dump line.
std::int64_t Field(const std::string& json, const std::string& key) {
  std::smatch m;
  // The quote before the key stops "Win" from matching inside "GambleWin", and the colon after it
  // stops a match on "WinShown". Only the first match in the line is read.
  const std::regex re("\"" + key + "\":(-?[0-9]+)");
  // The exception ends the test as a failure, naming the missing key.
  if (!std::regex_search(json, m, re)) throw std::runtime_error("no field " + key);
  return std::stoll(m[1]);
}

std::vector<std::string> Keys(const std::string& json) {
  std::vector<std::string> keys;
  // Only letters are allowed in a key, which every dump key shown here satisfies, so the list
  // holds each key in the order the line gives it.
  const std::regex re("\"([A-Za-z]+)\":");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator();
       ++it) {
    keys.push_back((*it)[1]);
  }
  return keys;
}

TEST(Replay, ATypicalGame) {
  const test::WorkedPay& kings = test::kThreeKingsOnTenLines;
  // kings.pay is the pay at one a line, so a bet of 2 a line doubles it.
  const std::int64_t won = 2 * kings.pay;
  // The multiplier the red guess pays when the script's `card 2` comes up, applied to the whole
  // win.
  const std::int64_t doubled = won * test::GuessPayOf(ControlId::cmdRed)->Against(2);
  const auto r = Replay(R"(
# credit in, bet 2 a line, ten lines: a KING run of three along the middle row
click Command1
click cmdBet2
frames 1
)" + test::StopsLine(kings) +
                        R"(click cmd10Lines
frames 1
dump
frames 136
dump
frames 1
dump
settle
dump
# gamble it on red, diamonds comes up
click cmdDouble
card 2
frames 1
click cmdRed
frames 1
dump
settle
click cmdTakeWin
settle
dump
click cmd10Lines
frames 1
dump
)");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 7u);
  const auto& started = r.lines[0];
  // The first `frames 1` delivers the credit and bet clicks in frame 1, and the second starts the
  // ten-line game in frame 2, taking 2 × 10 = 20 from 5000.
  EXPECT_EQ(Field(started, "frame"), 2);
  EXPECT_EQ(Field(started, "Credits"), 4980);
  EXPECT_EQ(Field(started, "TotalBet"), 20);
  EXPECT_EQ(Field(started, "LinesPlayed"), 10);
  EXPECT_NE(started.find("\"ReelPos\":[720,720,720,720,720]"), std::string::npos);
  EXPECT_NE(started.find("\"GambleAllowed\":true"), std::string::npos);
  EXPECT_EQ(Field(r.lines[1], "Win"), 0);    // pass 136: reel 5 still settling
  EXPECT_EQ(Field(r.lines[2], "Win"), won);  // pass 137: valued
  // Each position is a whole multiple of 120, that is, a stop on each reel.
  EXPECT_NE(r.lines[2].find("\"ReelPos\":[120,1560,2280,240,240]"), std::string::npos);
  EXPECT_EQ(Field(r.lines[3], "WinShown"), won);  // counted up, a credit a frame
  // The win is valued in frame 139 and then counted up one credit a frame, so a win of 40 is fully
  // shown at frame 179.
  EXPECT_EQ(Field(r.lines[3], "frame"), 139 + won);
  EXPECT_EQ(Field(r.lines[4], "GambleWin"), doubled);
  EXPECT_EQ(Field(r.lines[4], "CardShown"), 2);
  EXPECT_EQ(Field(r.lines[5], "Win"), doubled);
  EXPECT_NE(r.lines[5].find("\"GambleAllowed\":false"), std::string::npos);
  // The collected gamble win is already in the credit when the next ten-line game at 2 a line
  // takes 20 from it.
  EXPECT_EQ(Field(r.lines[6], "Credits"), 4980 + doubled - 20);
}

TEST(Replay, DumpHoldsEveryFieldInOrder) {
  // A dump before any frame shows the state at frame 0, where the reel positions and card history
  // are fixed values under the default options.
  const auto r = Replay("dump\n");
  ASSERT_EQ(r.lines.size(), 1u);
  const std::vector<std::string> keys{"frame",         "Credits",          "Win",
                                      "WinShown",      "TotalBet",         "BetPerLine",
                                      "LinesPlayed",   "ReelPos",          "ReelSpeed",
                                      "FreeGames",     "FeatureTriggered", "FeatureActive",
                                      "GambleAllowed", "GambleShown",      "ReelsShown",
                                      "GambleWin",     "CardShown",        "CardShowCount",
                                      "CardHistory",   "MenuShown",        "PayTableShown",
                                      "PaylinesShown", "AboutShown",       "ReelSpeedShown",
                                      "SplashShown",   "PyramidCount",     "LineHits",
                                      "TutAnimOn",     "PyrAnimOn"};
  EXPECT_EQ(Keys(r.lines[0]), keys);
  // No spaces at all: the dump is written compactly.
  EXPECT_EQ(r.lines[0].find(' '), std::string::npos);
  EXPECT_NE(r.lines[0].find("\"ReelPos\":[2400,2160,1320,120,2640]"), std::string::npos);
  EXPECT_NE(r.lines[0].find("\"CardHistory\":[2,1,0,1,3]"), std::string::npos);
  EXPECT_NE(r.lines[0].find("\"SplashShown\":true"), std::string::npos);
  EXPECT_NE(r.lines[0].find("\"TutAnimOn\":[false,false,false,false,false]"), std::string::npos);
  // Builds the expected starting table: 11 symbol groups, each an array of twenty zero counters,
  // one per line.
  std::string zeros = "[";
  for (int i = 0; i < 20; ++i) zeros += i ? ",0" : "0";
  zeros += "]";
  std::string table = "\"LineHits\":[";
  for (int g = 0; g < 11; ++g) table += (g ? "," : "") + zeros;
  EXPECT_NE(r.lines[0].find(table + "]"), std::string::npos);
}

TEST(Replay, LineHitsAreGroupMajor) {
  // All reels at stop 1 on twenty lines: KING (group 6) five along line 1.
  const auto r = Replay("click Command1\n" + test::StopsLine(test::kAllAtStopOne) +
                        "click cmdSpin\nsettle\ndump\n");
  ASSERT_EQ(r.status, 0);
  const std::string& d = r.lines[0];
  // Adds 12, the length of "\"LineHits\":[", to land on the opening bracket of group 0.
  const auto start = d.find("\"LineHits\":[") + 12;
  std::vector<std::string> groups;
  // The inner arrays hold no brackets, so the next ']' ends the group and the next '[' opens the
  // following one. The break at 11 keeps the scan out of the arrays that come after LineHits.
  for (std::size_t i = start; d[i] == '['; i = d.find('[', i + 1)) {
    groups.push_back(d.substr(i, d.find(']', i) - i + 1));
    if (groups.size() == 11) break;
  }
  ASSERT_EQ(groups.size(), 11u);
  EXPECT_EQ(groups[6].substr(0, 13), "[5,0,0,0,0,2,");  // KING: line 1 five, line 6 two
  EXPECT_EQ(groups[10].substr(0, 9), "[0,5,0,2,");      // NINE: lines 2 and 4
}

TEST(Replay, CuesAreInterleavedWithTheirFrames) {
  ReplayOptions options;
  // With cues on, each frame's sound cues are written as lines of their own, ahead of that frame's
  // dump.
  options.cues = true;
  const auto r = Replay(
      "click Command1\nclick cmdBet2\nframes 1\ndump\nclick cmdMenu\nclick cmdExitGame\nframes "
      "1\ndump\n",
      options);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 8u);
  // A frame's cues come before its dump; among themselves they sound together.
  const auto sorted = [&](std::size_t from, std::size_t to) {
    std::vector<std::string> lines(r.lines.begin() + static_cast<long>(from),
                                   r.lines.begin() + static_cast<long>(to));
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  EXPECT_EQ(sorted(0, 3), (std::vector<std::string>{R"({"frame":1,"cue":"PlayAddCash"})",
                                                    R"({"frame":1,"cue":"PlaySoundButton"})",
                                                    R"({"frame":1,"cue":"StopWinTick"})"}));
  EXPECT_EQ(r.lines[3].substr(0, 10), R"({"frame":1)");
  // Frame 2 sounds the button twice, once for the menu click and once for the exit click.
  EXPECT_EQ(sorted(4, 7), (std::vector<std::string>{R"({"frame":2,"cue":"PlaySoundButton"})",
                                                    R"({"frame":2,"cue":"PlaySoundButton"})",
                                                    R"({"frame":2,"cue":"StopWinTick"})"}));
  // Leaving through the menu's exit ends the run in frame 2, so the script's last dump never
  // prints and an "ended" line closes the output.
  EXPECT_EQ(r.lines[7], R"({"frame":2,"ended":true})");
}

TEST(Replay, ExitEndsTheRunEvenInASpin) {
  const auto r =
      Replay("click Command1\nclick cmdSpin\nframes 30\nclick cmdExit\nframes 5\ndump\nnonsense\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, std::vector<std::string>{R"({"frame":31,"ended":true})"});
  EXPECT_TRUE(r.err.empty());
}

TEST(Replay, ClicksBeforeAFrameAreDeliveredThereInOrder) {
  // The bet key comes first, so the game is played at bet 3.
  const auto r =
      Replay("click Command1\nclick cmdBet3\nclick cmd5Lines\nclick cmdBet1\nframes 1\ndump\n");
  // The clicks are delivered in order within frame 1: bet 3, then five lines starts the game at 3
  // × 5 = 15.
  EXPECT_EQ(Field(r.lines[0], "Credits"), 5000 - 15);
  EXPECT_EQ(Field(r.lines[0], "BetPerLine"), 3);  // the last click found the key disabled
}

TEST(Replay, SettleComposesNothingWhenIdleAndFailsPastItsLimit) {
  auto r = Replay("settle\ndump\n");
  // With nothing in play, settle runs no frame at all.
  EXPECT_EQ(Field(r.lines[0], "frame"), 0);
  r = Replay("click Command1\nclick cmdSpin\nsettle 100\ndump\n");
  // A spin needs more than 100 frames, so `settle 100` gives status 3, naming the settle line,
  // before anything is dumped.
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_NE(r.err.find("line 3"), std::string::npos);
}

// The fake clock runs to a thousand years and no further: `frames` is refused whole, and
// `settle` stops where the clock would pass it.
TEST(Replay, TheFakeClockHasALimit) {
  ReplayOptions options;
  // The limit divided into 100 steps, so exactly 100 frames fit.
  options.frameMicros = Session::kClockLimitMicros / 100;  // room for 100 frames
  // 99 + 1 reaches the limit exactly, which is still allowed.
  auto r = Replay("frames 99\nframes 1\ndump\n", options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Field(r.lines[0], "frame"), 100);
  r = Replay("frames 60\ndump\nframes 41\ndump\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.err.rfind("line 3: the fake clock would pass its limit of 1000 years", 0), 0u)
      << r.err;
  // A spin takes more than a hundred frames.
  r = Replay("click Command1\nclick cmdSpin\nsettle\ndump\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("line 3: the fake clock would pass", 0), 0u) << r.err;
  // At the longest frame step the command line takes, the limit is 8,766,000 frames.
  options.frameMicros = 3'600'000'000;
  r = Replay("frames 8766001\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("8766000 more frames"), std::string::npos) << r.err;
}

// A stream that takes nothing, as a full disk or a closed pipe.
class LostOutput : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Replay, LostOutputFailsTheRun) {
  // Lost output is what the run reports, including the third script, where a bad line follows the
  // dump that could not be written.
  for (const char* script : {"dump\n", "meters\nclick cmdExit\nframes 1\n", "dump\nbogus\n"}) {
    LostOutput lost;
    std::ostream out(&lost);
    std::istringstream in(script);
    std::ostringstream err;
    EXPECT_EQ(RunScript(in, ReplayOptions{}, out, err), kReplayOutputFailed) << script;
    EXPECT_EQ(err.str().rfind("velquara-replay: cannot write the output", 0), 0u) << err.str();
  }
}

TEST(Replay, FrameStepDrivesTheTimers) {
  ReplayOptions options;
  // At 100 ms a frame, frame 50 is 5.0 s in and still shows the start-up picture, while frame 51
  // at 5.1 s no longer does.
  options.frameMicros = 100000;  // 100 ms: the start-up picture ends in frame 51
  const auto r = Replay("frames 50\ndump\nframes 1\ndump\n", options);
  EXPECT_NE(r.lines[0].find("\"SplashShown\":true"), std::string::npos);
  EXPECT_NE(r.lines[1].find("\"SplashShown\":false"), std::string::npos);
}

struct BadInput {
  // name labels the test case, line is the script line under test, and message is a part the error
  // text must contain.
  std::string name, line, message;
};

// Shown by its name where the test is listed and where it fails, not as the bytes it holds,
// which differ from one build to the next; the name is the test's own too.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class BadScripts : public ::testing::TestWithParam<BadInput> {};

// A bad line stops the run at that line: what came before stands, nothing after is printed.
TEST_P(BadScripts, StopWithTheLineNumber) {
  const BadInput& c = GetParam();
  const auto r = Replay("dump\n\n# comment\n" + c.line + "\ndump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.err.find("line 4: "), 0u) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // The error is exactly one line, ending in its single newline.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  // Whatever the line held, the message is one short line a terminal shows as it is.
  EXPECT_LT(r.err.size(), 160u);
  // Every byte but the final newline is printable ASCII, so control and non-ASCII bytes taken from
  // the script must come out as \x escapes.
  EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end() - 1, [](char ch) {
    return ch >= 0x20 && ch < 0x7f;
  })) << r.err;
}

// Words longer than 40 bytes are quoted by their first 40 bytes and their full length. For
// example, 100 zeros followed by "1" is 101 bytes. Arguments are split on spaces, so the "x" after
// a million spaces still counts as a second argument to dump.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(BadInput{"UnknownCommand", "spin", "unknown command"},
                      BadInput{"UnknownControl", "click cmdSpinn", "unknown control"},
                      BadInput{"ControlNameIsCaseSensitive", "click cmdspin", "unknown control"},
                      BadInput{"StopBelowRange", "stops 0 1 1 1 1", "outside 1..24"},
                      BadInput{"StopAboveRange", "stops 1 1 1 1 25", "outside 1..24"},
                      BadInput{"TooFewStops", "stops 1 2 3 4", "missing"},
                      BadInput{"TooManyStops", "stops 1 2 3 4 5 6", "too many"},
                      BadInput{"CardAboveRange", "card 5", "outside 1..4"},
                      BadInput{"CardZero", "card 0", "outside 1..4"},
                      BadInput{"NonNumericFrames", "frames ten", "not a whole number"},
                      BadInput{"NegativeFrames", "frames -1", "not a whole number"},
                      BadInput{"MissingClickTarget", "click", "missing"},
                      BadInput{"DumpWithArgument", "dump now", "too many"},
                      BadInput{"SettleTwoArguments", "settle 1 2", "too many"},
                      BadInput{"HexStop", "stops 0x1 1 1 1 1", "not a whole number"},
                      BadInput{"FramesWithoutEnd", "frames 18446744073709551615",
                               "frame count '18446744073709551615' is outside 0..100000000"},
                      BadInput{"FramesPastTheBound", "frames 100000001", "outside 0..100000000"},
                      BadInput{"FramesPast64Bits", "frames 99999999999999999999", "outside"},
                      BadInput{"SettlePastTheBound", "settle 100000001", "outside 0..100000000"},
                      BadInput{"NumberTooLongToKeep", "frames " + std::string(100, '0') + "1",
                               "'" + std::string(40, '0') + "'... (101 bytes) is too long"},
                      BadInput{"EscapeSequenceIsQuotedEscaped", "click \x1b[2J\x1b]0;x\x07",
                               "unknown control '\\x1b[2J\\x1b]0;x\\x07'"},
                      BadInput{"NulAndNonAsciiAreQuotedEscaped", std::string("sp\0in\xc3\xa9", 7),
                               "unknown command 'sp\\x00in\\xc3\\xa9'"},
                      BadInput{
                          "TenMegabyteWordIsCutShort", "click " + std::string(10'000'000, 'A'),
                          "unknown control '" + std::string(40, 'A') + "'... (10000000 bytes)"},
                      BadInput{"EndlessArgumentsAreCounted",
                               "dump" + std::string(1'000'000, ' ') + "x", "too many"}),
    ::testing::PrintToStringParamName());

int Main(std::vector<const char*> args, const std::string& input, std::string* out,
         std::string* err) {
  // Puts the program name first, as argv[0], so that callers pass only the options and the script
  // name.
  args.insert(args.begin(), "velquara-replay");
  std::istringstream in(input);
  std::ostringstream o, e;
  const int status = ReplayMain(static_cast<int>(args.size()), args.data(), in, o, e);
  *out = o.str();
  *err = e.str();
  return status;
}

TEST(ReplayCommandLine, OptionsAndScripts) {
  std::string out, err;
  // "-" reads the script from standard input, here the input string, and the single dump is at
  // frame 0.
  EXPECT_EQ(Main({"--seed", "5", "--frame-ms", "20", "--cues", "-"}, "dump\n", &out, &err), 0);
  EXPECT_EQ(out.rfind("{\"frame\":0,", 0), 0u);

  // Folders --png cannot use, whatever the reason.
  const std::string dir = ::testing::TempDir() + "replay-png-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/locked/inside");
  // The two links point at each other, so resolving either one, or any path through it, fails with
  // too many levels of links.
  std::filesystem::create_symlink("loop-b", dir + "/loop-a");
  std::filesystem::create_symlink("loop-a", dir + "/loop-b");
  // A 300-byte name, which the test expects the system to refuse as too long.
  const std::string tooLong = dir + "/" + std::string(300, 'n');
  const std::string loop = dir + "/loop-a", throughLoop = dir + "/loop-a/frames";
  const std::string locked = dir + "/locked/inside", missing = dir + "/missing";

  struct Case {
    std::vector<const char*> args;
    std::string message;
  };
  // Each case ends with status 2 before any script runs. --frame-ms takes a positive whole number
  // of milliseconds, at most 3,600,000, which is one hour.
  std::vector<Case> cases{
      {{"--fast", "-"}, "unknown option '--fast'"},
      {{"--\x1b[2J", "-"}, "unknown option '--\\x1b[2J'"},
      {{}, "no script"},
      {{"--seed"}, "needs a value"},
      {{"--seed", "x", "-"}, "not a whole number"},
      {{"--frame-ms", "0", "-"}, "positive"},
      {{"--frame-ms", "abc", "-"}, "positive"},
      {{"--frame-ms", "3600000.5", "-"}, "up to 3600000"},
      {{"/nonexistent/script"}, "cannot read script '/nonexistent/script': No such file"},
      {{"a", "b"}, "more than one"},
      {{"--png", tooLong.c_str(), "-"}, "File name too long"},
      {{"--png", loop.c_str(), "-"}, "Too many levels of symbolic links"},
      {{"--png", throughLoop.c_str(), "-"}, "Too many levels of symbolic links"},
      {{"--png", missing.c_str(), "-"}, "--png: no folder"},
  };
  // Permissions hold no one back who runs as root.
  std::filesystem::permissions(dir + "/locked", std::filesystem::perms::none);
  // Root is let through regardless of permissions, so the locked case is added only for other
  // users.
  if (geteuid() != 0) cases.push_back({{"--png", locked.c_str(), "-"}, "Permission denied"});
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(Main(args, "dump\n", &out, &err), 2) << message;
    EXPECT_NE(err.find("velquara-replay: "), std::string::npos) << err;
    EXPECT_NE(err.find(message), std::string::npos) << err;
    // The options fail before any script runs, so nothing at all is written to the output.
    EXPECT_TRUE(out.empty());
  }
  // Access has to be given back first, or remove_all could not delete what sits under the locked
  // folder.
  std::filesystem::permissions(dir + "/locked", std::filesystem::perms::owner_all);
  std::filesystem::remove_all(dir);
}

TEST(ReplayCommandLine, TheSeedChoosesTheGames) {
  // The script gives no stops line, so the spin's result comes from the seed.
  const std::string script = "click Command1\nclick cmdSpin\nsettle\ndump\n";
  std::string a, b, c, err;
  Main({"--seed", "11", "-"}, script, &a, &err);
  Main({"--seed", "11", "-"}, script, &b, &err);
  Main({"--seed", "12", "-"}, script, &c, &err);
  // The same seed gives the same output byte for byte, and another seed gives different output.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ReplayCommandLine, TheProgramReadsAFile) {
  const std::string path =
      ::testing::TempDir() + "replay-script-" + std::to_string(getpid()) + ".txt";
  std::ofstream(path) << "click Command1\nframes 2\ndump\nbogus\n";
  const std::string command =
      std::string(VELQUARA_REPLAY_EXE) + " --seed 3 " + path + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns the wait status, and WEXITSTATUS takes the program's exit code out of it.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // Only Command1 was clicked and no game was played, so the credit is still the whole 5000 at
  // frame 2.
  EXPECT_EQ(out.rfind("{\"frame\":2,\"Credits\":5000,", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

}  // namespace
}  // namespace velquara
