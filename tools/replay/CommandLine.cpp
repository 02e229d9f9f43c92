/*
 * Reads velquara-replay's command line into ReplayOptions and hands the script, a named file or
 * "-" for standard input, to RunScript. Each option's value is checked as soon as it is read, and
 * any problem is thrown as BadLine, then printed with the usage line and returned as
 * kReplayBadInput before any script runs. The frame length is read as decimal milliseconds and
 * kept as whole microseconds, and the PNG folder is checked to exist and be a folder up front.
 */
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Printable.h"
#include "tools/replay/Command.h"
#include "tools/replay/Script.h"

namespace velquara {

namespace {

constexpr std::string_view kUsage =
    "usage: velquara-replay [--seed N] [--frame-ms MS] [--cues] [--png DIR] [--store FILE] "
    "SCRIPT";

// end must reach the end of the value, so signs, spaces and trailing text are all refused.
std::uint64_t Seed(std::string_view value) {
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc{} || end != value.data() + value.size()) {
    throw BadLine{"--seed is not a whole number from 0 to 18446744073709551615: " + Quoted(value)};
  }
  return v;
}

// A decimal number of milliseconds; NaN when the word is not one. Read with strtod, which
// every C++ library has for doubles (the web build's has no from_chars for them), held to the
// decimal forms alone.
double Millis(std::string_view word) {
  const std::string text(word);
  // The character filter and the leading-sign check keep strtod from taking forms such as "inf",
  // "nan", hex floats or a leading sign or space, while exponents such as "1e3" still pass.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      text[0] == '+' || text[0] == '-') {
    return std::nan("");
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Anything strtod leaves unread makes the word NaN, as "1.2.3" does when it stops at the second
  // dot.
  return end == text.c_str() + text.size() ? v : std::nan("");
}

std::int64_t FrameMicros(std::string_view value) {
  const double ms = Millis(value);
  // Written as !(ms > 0) so that NaN fails too, since every comparison with NaN is false.
  if (!(ms > 0) || ms > 3.6e6) {
    throw BadLine{"--frame-ms needs a positive number of milliseconds up to 3600000, not " +
                  Quoted(value)};
  }
  // Rounds to the nearest microsecond: 16.6667 ms gives 16667.
  const auto micros = static_cast<std::int64_t>(ms * 1000 + 0.5);
  // A value such as 0.0004 ms is positive but rounds to 0, which this catches.
  if (micros < 1) throw BadLine{"--frame-ms " + Quoted(value) + " is below a microsecond"};
  return micros;
}

// The folder frames are written to. Whatever is wrong with the name (too long, in a folder
// that cannot be searched, a loop of links) is said here, before the run starts.
std::string PngFolder(const std::string& dir) {
  std::error_code error;
  const std::filesystem::file_status found = std::filesystem::status(dir, error);
  // Tested before error, which status also sets for a missing path, so a missing folder gets the
  // plainer message.
  if (found.type() == std::filesystem::file_type::not_found) {
    throw BadLine{"--png: no folder " + Quoted(dir)};
  }
  if (error) throw BadLine{"--png: cannot use " + Quoted(dir) + ": " + error.message()};
  if (!std::filesystem::is_directory(found)) throw BadLine{"--png: not a folder: " + Quoted(dir)};
  return dir;
}

}  // namespace

int ReplayMain(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err) {
  ReplayOptions options;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    try {
      if (arg == "--cues") {
        options.cues = true;
      } else if (arg == "--png" || arg == "--store" || arg == "--seed" || arg == "--frame-ms") {
        if (i + 1 >= argc) throw BadLine{std::string(arg) + " needs a value"};
        const std::string_view value = argv[++i];
        if (arg == "--png") options.pngDir = PngFolder(std::string(value));
        if (arg == "--store") options.store = value;
        if (arg == "--seed") options.seed = Seed(value);
        if (arg == "--frame-ms") options.frameMicros = FrameMicros(value);
      } else if (arg.size() > 1 && arg[0] == '-') {
        throw BadLine{"unknown option " + Quoted(arg)};
      } else if (path == nullptr) {
        path = argv[i];
      } else {
        // Only one script may be given.
        throw BadLine{"more than one script given: " + Quoted(path) + " and " + Quoted(arg)};
      }
    } catch (const BadLine& bad) {
      // The first bad argument ends parsing.
      err << "velquara-replay: " << bad.message << '\n' << kUsage << '\n';
      return kReplayBadInput;
    }
  }
  if (path == nullptr) {
    err << "velquara-replay: no script given\n" << kUsage << '\n';
    return kReplayBadInput;
  }
  if (std::string_view(path) == "-") return RunScript(in, options, out, err);
  // Cleared so that no earlier errno is printed; if opening fails without setting it, only the
  // path is shown.
  errno = 0;
  std::ifstream file(path);
  if (!file) {
    err << "velquara-replay: cannot read script " << Quoted(path);
    if (errno != 0) err << ": " << std::strerror(errno);
    err << '\n';
    return kReplayBadInput;
  }
  return RunScript(file, options, out, err);
}

}  // namespace velquara
