// velquara-recall: the last games a player's store holds, each with its stake, stops,
// symbols, pays, free games and gamble, and the accounting meters.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Printable.h"
#include "platform/store/SqliteStore.h"
#include "rules/Audit.h"
#include "rules/GameLogCodec.h"
#include "rules/GameState.h"
#include "rules/Records.h"
#include "rules/Settings.h"
#include "tools/common/Output.h"
#include "tools/common/Version.h"
#include "tools/recall/Report.h"

namespace {

constexpr std::string_view kTool = "velquara-recall";

constexpr std::string_view kUsage =
    "usage: velquara-recall [--store FILE] [--records] [--json]\n"
    "  --store FILE  the store to read (default: the player's own)\n"
    "  --records     the player's records, as the RECORDS screen shows them, in place of\n"
    "                the last games\n"
    "  --json        one JSON object a line: each game, newest first, then the meters\n"
    "                (with --records: the records as one JSON object)\n"
    "  --help        print this and exit\n"
    "  --version     print the version and exit\n";

// The records from every game the history holds, worked out as the game works them out. A
// record that does not read is passed over, as the game passes over it, and named.
int PrintRecords(const velquara::StoreContents& contents, bool json) {
  using namespace velquara;
  std::vector<GameLog> logs;
  logs.reserve(contents.games.size());
  int damaged = 0;
  for (const GameRecord& record : contents.games) {
    GameLog log;
    if (const DecodeError e = DecodeGameLog(record.record, log); e != DecodeError::None) {
      std::cerr << "velquara-recall: game " << record.number
                << " cannot be read: " << DescribeDecodeError(e) << "\n";
      ++damaged;
      continue;
    }
    logs.push_back(log);
  }
  Settings settings;
  if (contents.saved && DecodeSettings(contents.saved->settings, settings) != DecodeError::None)
    settings = Settings{};
  const AccountingMeters meters = contents.saved ? contents.saved->meters : AccountingMeters{};
  const Records r = RecordsOf(meters, settings.secondsPlayed, logs);
  std::cout << (json ? recall::RecordsJson(r) + "\n" : recall::RecordsText(r));
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "velquara-recall: the output could not be written\n";
    return 1;
  }
  return damaged == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquara;
  std::string path;
  bool json = false;
  bool records = false;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--records" && !records) {
      records = true;
    } else if (arg == "--store" && i + 1 < argc && path.empty()) {
      path = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else {
      std::cerr << "velquara-recall: unexpected argument: " << Quoted(arg) << "\n" << kUsage;
      return 2;
    }
  }
  if (help || version) {
    std::cout << (help ? std::string(kUsage) : VersionText(kTool));
    return OutputWritten(std::cout, std::cerr, kTool) ? 0 : 1;
  }
  if (path.empty()) path = DefaultStorePath();
  if (path.empty()) {
    std::cerr << "velquara-recall: no home folder to find the store in; name it with --store\n";
    return 1;
  }
  StoreContents contents;
  std::string error;
  const std::size_t reads = records ? static_cast<std::size_t>(kHistoryKept) : kRecallReads;
  if (!ReadSqliteStore(path, reads, contents, error)) {
    std::cerr << "velquara-recall: " << Printable(error) << "\n";
    return 1;
  }
  // Figures that do not add up are never printed as if they did: the store is said to be
  // damaged, as the game will find it when it next starts.
  if (contents.saved) {
    std::string problem;
    if (!contents.saved->state.empty()) {
      problem = AuditKept(*contents.saved).problem;
    } else if (!AccountedCredit(contents.saved->meters)) {
      problem = "its meters do not account for a credit any meter can show";
    }
    if (!problem.empty()) {
      std::cerr << "velquara-recall: " << Printable(path) << " is damaged: " << problem
                << "; the game moves it aside when it next starts\n";
      return 1;
    }
  }
  if (records) return PrintRecords(contents, json);
  if (!json && contents.games.empty())
    std::cout << "No game has been played on " << Printable(path) << ".\n";
  // Each game is printed with the one read after it, the game before, which says what its
  // play key took in; the last one read is there only for that.
  std::vector<GameLog> logs(contents.games.size());
  std::vector<DecodeError> errors(contents.games.size());
  for (std::size_t i = 0; i < contents.games.size(); ++i)
    errors[i] = DecodeGameLog(contents.games[i].record, logs[i]);
  int damaged = 0;
  for (std::size_t i = 0; i < contents.games.size() && i < kRecalledGames; ++i) {
    if (errors[i] != DecodeError::None) {
      std::cerr << "velquara-recall: game " << contents.games[i].number
                << " cannot be read: " << DescribeDecodeError(errors[i]) << "\n";
      ++damaged;
      continue;
    }
    const GameLog* before =
        i + 1 < logs.size() && errors[i + 1] == DecodeError::None ? &logs[i + 1] : nullptr;
    std::cout << (json ? recall::GameJson(logs[i], before) : recall::GameText(logs[i], before))
              << "\n";
  }
  const AccountingMeters meters = contents.saved ? contents.saved->meters : AccountingMeters{};
  std::cout << (json ? recall::MetersJson(meters) : recall::MetersText(meters)) << "\n";
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "velquara-recall: the output could not be written\n";
    return 1;
  }
  return damaged == 0 ? 0 : 1;
}
