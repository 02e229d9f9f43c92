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

// Runs a shell command line; @replay and @par stand for the tools. Standard output goes to
// `redirect` when one is given ("/dev/full", "&-" to close it), or is captured.
ToolRun Shell(std::string command, const std::string& redirect = "") {
  for (const auto& [name, exe] :
       {std::pair<std::string, std::string>{"@replay", VELQUARA_REPLAY_EXE},
        {"@par", VELQUARA_PAR_EXE}}) {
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
        ToolCase{"ParSeedWithoutASimulation", "@par --seed 3", "", 2,
                 "velquara-par: --seed seeds the simulation"},
        ToolCase{"ParTwoLineCounts", "@par --lines 1 --lines 3", "", 2,
                 "velquara-par: --lines is given twice"},
        ToolCase{"ParTooFewGamesForAnInterval", "@par --simulate 2 --lines 1", "/dev/null", 3, ""}),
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

}  // namespace
}  // namespace velquara
