// Frame composition from the real pictures, beside a plain memcpy of the same number of
// bytes: BM_Compose/KIND and BM_Memcpy/KIND pair up by KIND.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/ComposeRig.h"

namespace velquara {
namespace {

using bench::Kind;
using bench::kKinds;
using bench::Rig;

std::uint64_t BytesPerFrame(Kind kind) {
  Rig rig(kind);
  rig.drawing.ClearBytesCopied();
  rig.Compose();
  return rig.drawing.BytesCopied();
}

void BM_Compose(benchmark::State& state, Kind kind) {
  Rig rig(kind);
  for (auto _ : state) {
    rig.Compose();
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(BytesPerFrame(kind));
}

void BM_Memcpy(benchmark::State& state, Kind kind) {
  const std::size_t bytes = BytesPerFrame(kind);
  // Source and target as large as a full-screen picture and the back buffer.
  std::vector<std::uint8_t> from(bytes), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Registered in pairs so that each composition stands beside its copy in the report.
const bool kRegistered = [] {
  for (const auto& [kind, name] : kKinds) {
    benchmark::RegisterBenchmark((std::string("BM_Compose/") + name).c_str(), BM_Compose, kind)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_Memcpy/") + name).c_str(), BM_Memcpy, kind)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace velquara
BENCHMARK_MAIN();
