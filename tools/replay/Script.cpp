/*
 * Runs a replay script: each line is read, parsed into a Command and carried out by a Runner that
 * holds a Session, and results go out as JSON lines. Faults travel as exceptions (BadLine,
 * OutputFailed, GameEnded) that RunScript turns into exit statuses, flushing what was printed
 * first through Stop or Finish. An optional store is opened before the session exists, since the
 * game meets it at start-up.
 */
#include "tools/replay/Script.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Printable.h"
#include "platform/store/Opening.h"
#include "tools/common/Output.h"
#include "tools/replay/Command.h"
#include "tools/replay/Dump.h"
#include "tools/replay/Host.h"
#include "tools/replay/Png.h"
#include "tools/replay/ScriptLine.h"
#include "tools/replay/Session.h"

namespace velquara {

namespace {

// Names the tool in messages and in the output check.
constexpr std::string_view kTool = "velquara-replay";

// Thrown when a frame's picture cannot be written, and caught per script line in RunScript.
struct OutputFailed {
  std::string message;
};

class Runner {
 public:
  // The session draws only when a PNG directory is set, since only dumps with pictures read the
  // back buffer; the cue listener stamps each cue with the session's frame at the moment it
  // sounds.
  Runner(const ReplayOptions& options, std::ostream& out, IStore* store)
      : session_(options.seed, options.frameMicros, !options.pngDir.empty(), store),
        pngDir_(options.pngDir),
        out_(out) {
    if (options.cues) {
      session_.OnCue(
          [this](std::string_view name) { out_ << CueJson(session_.Frame(), name) << '\n'; });
    }
  }

  // Returns false once the settle limit was passed.
  bool Execute(const Command& c) {
    switch (c.kind) {
      case Command::Kind::None: break;
      case Command::Kind::Click: session_.Click(c.control); break;
      case Command::Kind::Stops: session_.ForceStops(c.stops); break;
      case Command::Kind::Card: session_.ForceCard(c.card); break;
      case Command::Kind::Frames:
        // Checked before any frame runs, so a step that would pass the clock limit fails whole
        // rather than part-way through.
        if (c.frames > session_.FramesBeforeClockLimit()) throw BadLine{ClockLimit()};
        for (std::uint64_t i = 0; i < c.frames; ++i) session_.Compose();
        break;
      case Command::Kind::Settle: {
        const std::uint64_t room = session_.FramesBeforeClockLimit();
        // Settling is capped at the frames the clock has room for. If it still fails and the clock
        // was the cap, the line is bad; otherwise the game is unsettled. With 1000 frames asked
        // and room for 10, a failure after 10 frames is a clock-limit error.
        if (session_.Settle(std::min(c.frames, room))) break;
        if (room < c.frames) throw BadLine{ClockLimit()};
        return false;
      }
      case Command::Kind::Meters: out_ << MetersJson(session_.Game().State().Meters) << '\n'; break;
      case Command::Kind::Dump:
        out_ << DumpJson(session_.Game().State(), session_.Frame()) << '\n';
        // The picture is written after the JSON line and named by the same frame.
        if (!pngDir_.empty()) WriteFrame();
        break;
    }
    return true;
  }

  std::uint64_t Frame() const { return session_.Frame(); }

 private:
  std::string ClockLimit() const {
    // kClockLimitMicros is a whole number of years, so the division prints exactly 1000.
    return "the fake clock would pass its limit of " +
           std::to_string(Session::kClockLimitMicros / Session::kMicrosPerYear) + " years (frame " +
           std::to_string(session_.Frame()) + ", " +
           std::to_string(session_.FramesBeforeClockLimit()) + " more frames at this step)";
  }

  void WriteFrame() {
    // Zero-padded to six digits so the files sort by frame: frame 42 gives /frame-000042.png,
    // appended to the directory.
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

// Ends a run that stops early: what was printed before the fault goes out before the word
// of it, and lost output outranks the fault that stopped the run.
int Stop(std::ostream& out, std::ostream& err, int status, const std::string& message) {
  const bool written = OutputWritten(out, err, kTool);
  err << message << '\n';
  return written ? status : kReplayOutputFailed;
}

int Finish(std::ostream& out, std::ostream& err) {
  return OutputWritten(out, err, kTool) ? kReplayOk : kReplayOutputFailed;
}

}  // namespace

int RunScript(std::istream& script, const ReplayOptions& options, std::ostream& out,
              std::ostream& err) {
  // The store is met exactly as the game meets it.
  OpenResult opened{OpenOutcome::Opened, nullptr, {}};
  if (!options.store.empty()) {
    opened = OpenReplayStore(options.store);
    // The opener's message is shown even when the run goes on, passed through Printable first.
    if (!opened.message.empty()) err << kTool << ": " << Printable(opened.message) << '\n';
    if (!GoesOn(opened)) return kReplayStoreRefused;
  }
  // opened stays in scope for the whole run because it owns the store the session only points to.
  Runner runner(options, out, opened.store.get());
  ScriptLine line;
  // Every line read is counted, so the numbers in messages match the script's own lines.
  for (std::uint64_t number = 1; ReadScriptLine(script, line); ++number) {
    const std::string at = "line " + std::to_string(number) + ": ";
    try {
      if (!runner.Execute(ParseCommand(line))) {
        return Stop(out, err, kReplayUnsettled,
                    at + "the game did not settle within the frame limit");
      }
    } catch (const BadLine& bad) {
      return Stop(out, err, kReplayBadInput, at + bad.message);
    } catch (const OutputFailed& failed) {
      return Stop(out, err, kReplayOutputFailed, at + failed.message);
    } catch (const GameEnded&) {
      // The game ending is a normal finish: an ended line at the current frame, then the usual
      // output check.
      out << "{\"frame\":" << runner.Frame() << ",\"ended\":true}\n";
      return Finish(out, err);
    }
    // Output that cannot be written stops the run there rather than at its end.
    if (!out) return Finish(out, err);
  }
  // bad() tells a failed read from the plain end of the script, since ReadScriptLine returns false
  // for both.
  if (script.bad()) {
    return Stop(out, err, kReplayBadInput, std::string(kTool) + ": the script could not be read");
  }
  return Finish(out, err);
}

}  // namespace velquara
