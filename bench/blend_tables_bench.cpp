// The blend tables are built once: the multiply tables when the display
// starts, the level tables with the first 16-bit surface. Either start must
// stay quick (well under 50 ms for all of them).
#include <benchmark/benchmark.h>

#include <vector>

#include "sdk/draw/blend_tables.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

void BM_BuildBlendTables(benchmark::State& state) {
  for (auto _ : state) {
    BuildBlendTables();
    benchmark::DoNotOptimize(LevelTable555[7][0x1234]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildBlendTables)->Unit(benchmark::kMillisecond);

// A full 256-entry palette, the largest the system palette holds.
void BM_BuildPaletteIndexTable(benchmark::State& state) {
  std::vector<PALETTEENTRY> palette(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = PALETTEENTRY{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                              static_cast<std::uint8_t>(i * 5), 0};
  }
  for (auto _ : state) {
    BuildPaletteIndexTable(palette);
    benchmark::DoNotOptimize(PaletteIndexTable[0x1234]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildPaletteIndexTable)->Unit(benchmark::kMillisecond);

}  // namespace
