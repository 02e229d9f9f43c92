#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquara::par {

// Exit statuses of velquara-par.
inline constexpr int kParOk = 0;
inline constexpr int kParOutsideInterval = 1;  // a simulation's interval misses the exact return
inline constexpr int kParBadArguments = 2;
inline constexpr int kParNoInterval = 3;  // a simulation too small for an interval: nothing checked
inline constexpr int kParOutputFailed = 4;

struct Arguments {
  // --help or --version: print that and exit, once every argument has been found good.
  bool help = false;
  bool version = false;
  bool json = false;
  std::vector<int> lines;  // every playable count unless --lines names one
  int threads = 2;
  std::optional<std::uint64_t> games;  // --simulate
  std::uint64_t seed = 1;
  std::optional<std::string> report;  // --report FILE: the page of charts
  std::uint64_t sessions = 20000;     // --sessions: the report's sessions, 0 for none
};

// The most sessions a report may ask for: each holds its credit after every game.
inline constexpr std::uint64_t kMostSessions = 200000;

// The arguments after the program's name, or what is wrong with them.
struct ParsedArguments {
  std::optional<Arguments> arguments;
  std::string error;  // names the argument, its value quoted
};

ParsedArguments ParseArguments(std::span<const std::string_view> args);

}  // namespace velquara::par
