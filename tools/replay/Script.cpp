#include "tools/replay/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/NullStore.h"
#include "tools/replay/Dump.h"
#include "tools/replay/Host.h"
#include "tools/replay/Png.h"
#include "tools/replay/Session.h"
#include "ui/ControlTable.h"

namespace velquara {

namespace {

struct BadLine {
  std::string message;
};

struct OutputFailed {
  std::string message;
};

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::uint64_t Unsigned(std::string_view word, std::string_view what) {
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc{} || end != word.data() + word.size()) {
    throw BadLine{std::string(what) + " is not a whole number: '" + std::string(word) + "'"};
  }
  return v;
}

std::uint64_t InRange(std::string_view word, std::string_view what, std::uint64_t lo,
                      std::uint64_t hi) {
  const std::uint64_t v = Unsigned(word, what);
  if (v < lo || v > hi) {
    throw BadLine{std::string(what) + " " + std::string(word) + " is outside " +
                  std::to_string(lo) + ".." + std::to_string(hi)};
  }
  return v;
}

// A decimal number of milliseconds; NaN when the word is not one. Read with strtod, which
// every C++ library has for doubles, held to the decimal forms alone.
double Millis(std::string_view word) {
  const std::string text(word);
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      text[0] == '+' || text[0] == '-') {
    return std::nan("");
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() ? v : std::nan("");
}

void Arity(const std::vector<std::string_view>& w, std::size_t lo, std::size_t hi) {
  const std::size_t args = w.size() - 1;
  if (args < lo) throw BadLine{"'" + std::string(w[0]) + "' is missing an argument"};
  if (args > hi) throw BadLine{"'" + std::string(w[0]) + "' has too many arguments"};
}

class Runner {
 public:
  Runner(const ReplayOptions& options, std::ostream& out, IStore* store)
      : session_(options.seed, options.frameMicros, !options.pngDir.empty(), store),
        pngDir_(options.pngDir),
        out_(out) {
    if (options.cues) {
      session_.OnCue([this](std::string_view name) {
        out_ << "{\"frame\":" << session_.Frame() << ",\"cue\":\"" << name << "\"}\n";
      });
    }
  }

  // Returns false once the settle limit was passed.
  bool Execute(const std::vector<std::string_view>& w) {
    const std::string_view cmd = w[0];
    if (cmd == "click") {
      Arity(w, 1, 1);
      const auto id = ControlByName(w[1]);
      if (!id) throw BadLine{"unknown control '" + std::string(w[1]) + "'"};
      session_.Click(*id);
    } else if (cmd == "stops") {
      Arity(w, 5, 5);
      std::array<int, 5> stops{};
      for (std::size_t i = 0; i < 5; ++i) {
        stops[i] = static_cast<int>(InRange(w[i + 1], "stop", 1, kStripLength));
      }
      session_.ForceStops(stops);
    } else if (cmd == "card") {
      Arity(w, 1, 1);
      session_.ForceCard(static_cast<int>(InRange(w[1], "card", 1, 4)));
    } else if (cmd == "frames") {
      Arity(w, 1, 1);
      const std::uint64_t n = Unsigned(w[1], "frame count");
      for (std::uint64_t i = 0; i < n; ++i) session_.Compose();
    } else if (cmd == "settle") {
      Arity(w, 0, 1);
      const std::uint64_t max = w.size() == 2 ? Unsigned(w[1], "frame limit") : 100000;
      return session_.Settle(max);
    } else if (cmd == "meters") {
      Arity(w, 0, 0);
      const AccountingMeters& m = session_.Game().state.Meters;
      out_ << "{\"credit_in\":" << m.creditIn << ",\"staked\":" << m.staked << ",\"won\":" << m.won
           << ",\"gamble_risked\":" << m.gambleRisked << ",\"gamble_returned\":" << m.gambleReturned
           << ",\"games\":" << m.games << ",\"free_games\":" << m.freeGames
           << ",\"gambles\":" << m.gambles << "}\n";
    } else if (cmd == "dump") {
      Arity(w, 0, 0);
      out_ << DumpJson(session_.Game().state, session_.Frame()) << '\n';
      if (!pngDir_.empty()) WriteFrame();
    } else {
      throw BadLine{"unknown command '" + std::string(cmd) + "'"};
    }
    return true;
  }

  std::uint64_t Frame() const { return session_.Frame(); }

 private:
  void WriteFrame() {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06llu.png",
                  static_cast<unsigned long long>(session_.Frame()));
    const std::string path = pngDir_ + name;
    if (!WritePng(*session_.BackBuffer(), path)) throw OutputFailed{"cannot write " + path};
  }

  Session session_;
  std::string pngDir_;
  std::ostream& out_;
};

}  // namespace

int RunScript(std::istream& script, const ReplayOptions& options, std::ostream& out,
              std::ostream& err) {
  // The store is met exactly as the game meets it.
  OpenResult opened{OpenOutcome::Opened, nullptr, {}};
  if (!options.store.empty()) {
    opened = OpenReplayStore(options.store);
    switch (opened.outcome) {
      case OpenOutcome::Opened: break;
      case OpenOutcome::StartedAfresh: err << "velquara-replay: " << opened.message << '\n'; break;
      case OpenOutcome::NotKeeping:
        err << "velquara-replay: " << opened.message << '\n';
        if (!opened.store) opened.store = std::make_unique<NullStore>(opened.message);
        break;
      case OpenOutcome::NewerVersion:
      case OpenOutcome::AlreadyRunning:
        err << "velquara-replay: " << opened.message << '\n';
        return kReplayStoreRefused;
    }
  }
  Runner runner(options, out, opened.store.get());
  std::string line;
  for (std::uint64_t number = 1; std::getline(script, line); ++number) {
    std::string_view text = line;
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
      text = text.substr(0, hash);
    }
    const auto words = Words(text);
    if (words.empty()) continue;
    try {
      if (!runner.Execute(words)) {
        out.flush();
        err << "line " << number << ": the game did not settle within the frame limit\n";
        return kReplayUnsettled;
      }
    } catch (const BadLine& bad) {
      out.flush();
      err << "line " << number << ": " << bad.message << '\n';
      return kReplayBadInput;
    } catch (const OutputFailed& failed) {
      out.flush();
      err << "line " << number << ": " << failed.message << '\n';
      return kReplayOutputFailed;
    } catch (const GameEnded&) {
      out << "{\"frame\":" << runner.Frame() << ",\"ended\":true}\n";
      return kReplayOk;
    }
  }
  if (script.bad()) {
    out.flush();
    err << "velquara-replay: the script could not be read\n";
    return kReplayBadInput;
  }
  return kReplayOk;
}

int ReplayMain(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err) {
  static constexpr std::string_view kUsage =
      "usage: velquara-replay [--seed N] [--frame-ms MS] [--cues] [--png DIR] [--store FILE] "
      "SCRIPT";
  ReplayOptions options;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    try {
      if (arg == "--cues") {
        options.cues = true;
      } else if (arg == "--png") {
        if (i + 1 >= argc) throw BadLine{"--png needs a folder"};
        options.pngDir = argv[++i];
        if (!std::filesystem::is_directory(options.pngDir)) {
          throw BadLine{"--png: no folder '" + options.pngDir + "'"};
        }
      } else if (arg == "--store") {
        if (i + 1 >= argc) throw BadLine{"--store needs a file"};
        options.store = argv[++i];
      } else if (arg == "--seed" || arg == "--frame-ms") {
        if (i + 1 >= argc) throw BadLine{std::string(arg) + " needs a value"};
        const std::string_view value = argv[++i];
        if (arg == "--seed") {
          options.seed = Unsigned(value, "seed");
        } else {
          const double ms = Millis(value);
          if (!(ms > 0) || ms > 3.6e6) {
            throw BadLine{"--frame-ms needs a positive number of milliseconds"};
          }
          options.frameMicros = static_cast<std::int64_t>(ms * 1000 + 0.5);
          if (options.frameMicros < 1) throw BadLine{"--frame-ms is below a microsecond"};
        }
      } else if (arg.size() > 1 && arg[0] == '-') {
        throw BadLine{"unknown option '" + std::string(arg) + "'"};
      } else if (path == nullptr) {
        path = argv[i];
      } else {
        throw BadLine{"more than one script given"};
      }
    } catch (const BadLine& bad) {
      err << "velquara-replay: " << bad.message << '\n' << kUsage << '\n';
      return kReplayBadInput;
    }
  }
  if (path == nullptr) {
    err << "velquara-replay: no script given\n" << kUsage << '\n';
    return kReplayBadInput;
  }
  if (std::string_view(path) == "-") return RunScript(in, options, out, err);
  std::ifstream file(path);
  if (!file) {
    err << "velquara-replay: cannot read script '" << path << "'\n";
    return kReplayBadInput;
  }
  return RunScript(file, options, out, err);
}

}  // namespace velquara
