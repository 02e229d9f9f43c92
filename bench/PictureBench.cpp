// Start-up cost of the artwork: every picture decoded into display-format surfaces.
#include <benchmark/benchmark.h>

#include "display/PictureTable.h"
#include "platform/support/Picture.h"
#include "resources/Embedded.h"

namespace {

void BM_LoadAllPictures(benchmark::State& state) {
  // The resources are built once, outside the timed loop, so each iteration times only the
  // decoding of every picture in the table.
  const velquara::EmbeddedResources resources;
  for (auto _ : state) {
    for (const auto& entry : velquara::kPictures) {
      auto picture = velquara::LoadPicture(resources, entry.name, entry.width, entry.height);
      // Keeps the decoded pixels in use, so the compiler cannot drop the decoding as unused.
      benchmark::DoNotOptimize(picture.pixels.data());
    }
  }
}
BENCHMARK(BM_LoadAllPictures)->Unit(benchmark::kMillisecond);

void BM_LoadBackdrop(benchmark::State& state) {
  const velquara::EmbeddedResources resources;
  for (auto _ : state) {
    // One full-screen 800 x 600 picture alone, which is why this one reports microseconds.
    auto picture = velquara::LoadPicture(resources, "BACKDROP", 800, 600);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_LoadBackdrop)->Unit(benchmark::kMicrosecond);

}  // namespace
