#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velquara {
namespace {

struct ToolRun {
  int status;
  std::string out, err;
};

// Runs a shell command line; @game, @replay, @par and @recall stand for the programs. Standard
// output goes to `redirect` when one is given ("/dev/full", "&-" to close it), or is captured.
ToolRun Shell(std::string command, const std::string& redirect = "") {
  for (const auto& [name, exe] : {std::pair<std::string, std::string>{"@game", VELQUARA_GAME_EXE},
                                  {"@replay", VELQUARA_REPLAY_EXE},
                                  {"@par", VELQUARA_PAR_EXE},
                                  {"@recall", VELQUARA_RECALL_EXE}}) {
    for (std::size_t at; (at = command.find(name)) != std::string::npos;)
      command.replace(at, name.size(), exe);
  }
  const std::string stem = ::testing::TempDir() + "tool-exit-" + std::to_string(getpid());
  const std::string out = stem + ".out", err = stem + ".err";
  const std::string line =
      "{ " + command + "; } >" + (redirect.empty() ? out : redirect) + " 2>" + err;
  const int status = std::system(line.c_str());
  auto slurp = [](const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, redirect.empty() ? slurp(out) : "",
              slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

struct ToolCase {
  std::string name, command, redirect;
  int status;
  std::string err;  // the start of standard error
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its strings' pointers, which differ from one build to the next.
void PrintTo(const ToolCase& c, std::ostream* os) {
  *os << c.name;
}

class ToolExits : public ::testing::TestWithParam<ToolCase> {};

// A tool that could not do all it was asked says so on standard error and does not exit 0.
TEST_P(ToolExits, SayWhatWentWrong) {
  const ToolCase& c = GetParam();
  const ToolRun run = Shell(c.command, c.redirect);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
}

const std::string kDump = "printf 'dump\\n' | ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolExits,
    ::testing::Values(
        ToolCase{"ReplayToANullDevice", kDump + "@replay -", "/dev/null", 0, ""},
        ToolCase{"ReplayToAFullDisk", kDump + "@replay -", "/dev/full", 4,
                 "velquara-replay: cannot write the output"},
        ToolCase{"ReplayCuesToAFullDisk",
                 "printf 'click Command1\\nframes 1\\n' | @replay --cues -", "/dev/full", 4,
                 "velquara-replay: cannot write the output"},
        ToolCase{"ReplayWithItsOutputClosed", kDump + "@replay -", "&-", 4,
                 "velquara-replay: standard output is closed"},
        ToolCase{"ParToAFullDisk", "@par --lines 1", "/dev/full", 4,
                 "velquara-par: cannot write the output"},
        ToolCase{"ParJsonToAFullDisk", "@par --json --lines 1", "/dev/full", 4,
                 "velquara-par: cannot write the output"},
        ToolCase{"ParSimulationToAFullDisk", "@par --simulate 1000 --lines 1", "/dev/full", 4,
                 "velquara-par: cannot write the output"},
        ToolCase{"ParWithItsOutputClosed", "@par --lines 1", "&-", 4,
                 "velquara-par: standard output is closed"},
        ToolCase{"ParNamesTheBadArgument", "@par --lines 7", "", 2,
                 "velquara-par: --lines '7': the game plays 1, 3, 5, 10, 15 or 20 lines\nusage:"},
        ToolCase{"ParBadValueBeforeHelp", "@par --lines 7 --help", "", 2,
                 "velquara-par: --lines '7': the game plays 1, 3, 5, 10, 15 or 20 lines\nusage:"},
        ToolCase{"ParSeedWithoutASimulation", "@par --seed 3", "", 2,
                 "velquara-par: --seed seeds the simulation"},
        ToolCase{"ParTwoLineCounts", "@par --lines 1 --lines 3", "", 2,
                 "velquara-par: --lines is given twice"},
        ToolCase{"ParReportInAMissingFolder", "@par --report /nonexistent/velquara/r.html", "", 4,
                 "velquara-par: cannot write '/nonexistent/velquara/r.html': its folder"},
        ToolCase{"ParReportOverAFolder", "@par --report . --sessions 0", "", 4,
                 "velquara-par: cannot write '.': is a folder"},
        ToolCase{"ParTooFewGamesForAnInterval", "@par --simulate 2 --lines 1", "/dev/null", 3, ""}),
    [](const auto& p) { return p.param.name; });

struct AnswerCase {
  std::string name, command;
  int status;
  std::string out;  // the start of standard output
  std::string err;  // all of standard error
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its strings' pointers, which differ from one build to the next.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class ToolAnswers : public ::testing::TestWithParam<AnswerCase> {};

// --help and --version answer and exit, the game's without a display or a store; a word none
// of them knows is named on one line, whatever else is asked with it.
TEST_P(ToolAnswers, AnswerOrNameTheUnknownWord) {
  const AnswerCase& c = GetParam();
  const ToolRun run = Shell(c.command);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << run.out;
  EXPECT_EQ(run.err, c.err);
}

const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=/nonexistent ";
const std::string kVersion = VELQUARA_VERSION;

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolAnswers,
    ::testing::Values(
        AnswerCase{"GameHelp", kNoDisplay + "@game --help", 0,
                   "usage: velquara [--reduced-motion] [--help | --version]\n", ""},
        AnswerCase{"GameHelpWithLessMotion", kNoDisplay + "@game --reduced-motion --help", 0,
                   "usage:", ""},
        AnswerCase{"GameVersion", kNoDisplay + "@game --version", 0, "velquara " + kVersion + "\n",
                   ""},
        AnswerCase{"GameHelpBeatsVersion", kNoDisplay + "@game --version -h", 0, "usage:", ""},
        AnswerCase{"GameUnknownOption", kNoDisplay + "@game --fullscreen", 2, "",
                   "velquara: unknown option '--fullscreen' (velquara --help lists them)\n"},
        AnswerCase{"GameUnknownWordAfterHelp", kNoDisplay + "@game --help extra", 2, "",
                   "velquara: unknown option 'extra' (velquara --help lists them)\n"},
        AnswerCase{"GameHelpToAFullDisk", "@game --help >/dev/full", 1, "",
                   "velquara: cannot write the output: No space left on device\n"},
        AnswerCase{"RecallHelp", "@recall --store /nonexistent --help", 0,
                   "usage: velquara-recall [--store FILE] [--records] [--json]\n", ""},
        AnswerCase{"RecallVersion", "@recall --version", 0, "velquara-recall " + kVersion + "\n",
                   ""},
        AnswerCase{"ParHelp", "@par --help", 0, "usage: velquara-par [--json]", ""},
        AnswerCase{"ParVersion", "@par --lines 1 --version", 0, "velquara-par " + kVersion + "\n",
                   ""}),
    [](const auto& p) { return p.param.name; });

// Two games are no sample: the table says so where the interval would stand, and why below.
TEST(ParSimulation, TooFewGamesGiveNoInterval) {
  for (const char* games : {"1", "2"}) {
    const ToolRun run = Shell(std::string("@par --lines 1 --simulate ") + games);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("too few games"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("too few for an interval: it takes at least 1000."), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('['), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("NO"), std::string::npos) << run.out;
  }
  const ToolRun json = Shell("@par --json --lines 1 --simulate 2");
  EXPECT_EQ(json.status, 3);
  EXPECT_NE(json.out.find("\"ci99_low\": null, \"ci99_high\": null, \"contains_exact\": null"),
            std::string::npos)
      << json.out;
}

// A word for the shell that reaches the program byte for byte.
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Nothing in it that a terminal acts on or reads as another character set: printable ASCII
// and newlines alone.
bool Harmless(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte >= 0x7f) return false;
  }
  return true;
}

// A path or an argument that would retitle the terminal, colour it or garble it, and a very
// long path, are echoed escaped, the path whole.
TEST(ToolMessages, EchoNothingRaw) {
  const std::string hostile = "\x1b]0;owned\x07\x1b[31m\x7f\x80\xc3\xa9\xff\\";
  const std::string dir = ::testing::TempDir() + "tool-messages-" + std::to_string(getpid()) + "/" +
                          hostile + "/" + std::string(200, 'd') + "/" + std::string(200, 'e');
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/not-a-store") << "hello";
  std::ofstream(dir + "/a-file") << "hello";
  // A store with no game in it yet, which the recall names on standard output.
  const std::string empty = dir + "/empty.db";
  ASSERT_EQ(Shell("printf 'frames 1\\n' | @replay --store " + ShellWord(empty) + " -").status, 0);

  struct Case {
    const char* name;
    std::string command;
    int status;
    bool namesThePath;
  };
  const Case cases[] = {
      {"a missing store", "@recall --store " + ShellWord(dir + "/none.db"), 1, true},
      {"a folder for a store", "@recall --store " + ShellWord(dir), 1, true},
      {"a file that is no store", "@recall --store " + ShellWord(dir + "/not-a-store"), 1, true},
      {"a store with no game", "@recall --store " + ShellWord(empty), 0, true},
      {"an unknown argument", "@recall " + ShellWord(hostile + std::string(5000, 'a')), 2, false},
      {"an unknown option of the game", "@game " + ShellWord(hostile + std::string(5000, 'a')), 2,
       false},
      {"a replay that cannot keep",
       "printf 'frames 1\\n' | @replay --store " + ShellWord(dir + "/a-file/velquara.db") + " -", 0,
       true},
  };
  for (const Case& c : cases) {
    const ToolRun run = Shell(c.command);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_TRUE(Harmless(run.err)) << c.name << ": " << run.err;
    EXPECT_TRUE(Harmless(run.out)) << c.name << ": " << run.out;
    EXPECT_NE((run.err + run.out).find("\\x1b]0;owned"), std::string::npos)
        << c.name << ": " << run.err << run.out;
    EXPECT_LT(run.err.size(), 2000u) << c.name;
    if (c.namesThePath) {
      EXPECT_NE((run.err + run.out)
                    .find("\\x1b]0;owned\\x07\\x1b[31m\\x7f\\x80\\xc3\\xa9\\xff\\\\/" +
                          std::string(200, 'd') + "/" + std::string(200, 'e')),
                std::string::npos)
          << c.name << ": " << run.err << run.out;
    }
  }
  std::filesystem::remove_all(::testing::TempDir() + "tool-messages-" + std::to_string(getpid()));
}

// The page is written whole where it was asked for, with nothing on standard output.
TEST(ParReport, WritesThePage) {
  const std::string path = ::testing::TempDir() + "report-" + std::to_string(getpid()) + ".html";
  const ToolRun run = Shell("@par --report '" + path + "' --sessions 20 --threads 1 --seed 3");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  std::ostringstream page;
  page << std::ifstream(path).rdbuf();
  EXPECT_EQ(page.str().rfind("<!doctype html>", 0), 0u);
  EXPECT_NE(page.str().find("20 sessions of 1,000 games"), std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace velquara
