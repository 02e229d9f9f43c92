// The pay sheet: the exact count over every stop combination for all six line counts, by
// thread count, the simulator's generator and its paid games through the game's own
// routines, and the report's page made whole on both threads, without its sessions and with
// them (the goal: under 1 s and under 10 s).
#include <benchmark/benchmark.h>

#include <random>

#include "tools/par/Draw.h"
#include "tools/par/Page.h"
#include "tools/par/Sheet.h"
#include "tools/par/Simulate.h"
#include "tools/par/ValueTable.h"

namespace velquara {
namespace {

void BM_ExactSheet(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto sheets = par::ComputeSheets({}, par::kPlayableLines, threads);
    benchmark::DoNotOptimize(sheets.data());
  }
  state.SetItemsProcessed(state.iterations() * 7962624);  // combinations, six line counts each
}
BENCHMARK(BM_ExactSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simulator's table of every combination's value at twenty lines, by thread count:
// what a run pays before its first game.
void BM_ValueTable(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const par::ValueTable table(20, threads);
    benchmark::DoNotOptimize(table[0].pay);
  }
  state.SetItemsProcessed(state.iterations() * par::kCombinations);
}
BENCHMARK(BM_ValueTable)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Raw draws a second of the simulator's twister and of the library's, which are the same
// draws: what the library's branch on each word's low bit costs (GCC 12).
template <typename Engine>
void BM_Twister(benchmark::State& state) {
  Engine engine(1);
  for (auto _ : state) {
    for (int k = 0; k < 1000; ++k) benchmark::DoNotOptimize(engine());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Twister<par::Twister64>);
BENCHMARK(BM_Twister<std::mt19937_64>);

// Paid games a second at LINES lines on THREADS threads.
void BM_Simulate(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  constexpr std::uint64_t kGames = 2'000'000;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const par::Simulation sim = par::Simulate(lines, kGames, seed++, threads);
    benchmark::DoNotOptimize(sim.rtp);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kGames));
}
BENCHMARK(BM_Simulate)
    ->ArgsProduct({{1, 20}, {1, 2}})
    ->ArgNames({"lines", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// SESSIONS of 1,000 games each, 0 for none.
void BM_ReportPage(benchmark::State& state) {
  par::ReportOptions options;
  options.sessions = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    const std::string page = par::ReportPage(par::GatherFigures(options));
    benchmark::DoNotOptimize(page.data());
    ++options.seed;
  }
}
BENCHMARK(BM_ReportPage)
    ->Arg(0)
    ->Arg(static_cast<std::int64_t>(par::ReportOptions{}.sessions))
    ->ArgNames({"sessions"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace velquara
