// A morph of a 256 x 256 ARGB8888 picture onto a quad turned by 30 degrees
// on a 512 x 512 ARGB8888 plane, copied and alpha-blended. items_per_second
// counts destination pixels (the quad covers 256 x 256 of them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/morph_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

// Owns a square picture's bytes, four per pixel, and a surface set over them with a pitch of side
// * 4. Because surface points into memory, a Plane is used where it was built.
struct Plane {
  explicit Plane(int side) : memory(static_cast<std::size_t>(side) * side * 4) {
    for (std::size_t i = 0; i < memory.size(); ++i) {
      // Fills each byte from its index times a fixed constant, shifted down, which gives varied
      // but repeatable pixels.
      memory[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    }
    const SIZE size{side, side};
    surface.Init(memory.data(), side * 4, &size, ST_ARGB8888);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// Tables and workers are set up before any plane is drawn. The quad is centred on (256, 256), the
// middle of the 512 x 512 destination.
void TurnedQuad(benchmark::State& state, BltKind kind) {
  BuildBlendTables();
  InstallMorphWorkers();
  Plane source(256);
  Plane destination(512);
  const double turn = 30 * 3.14159265358979 / 180;
  std::vector<POINT> corners;
  // Offsets from -128 to 127 span 256 pixels. For example, (127, -128) turns to about (429.99,
  // 208.65) and rounds to (430, 209).
  for (const auto& [x, y] : {std::pair{-128, -128}, {127, -128}, {127, 127}, {-128, 127}}) {
    const double turnedX = 256 + x * std::cos(turn) - y * std::sin(turn);
    const double turnedY = 256 + x * std::sin(turn) + y * std::cos(turn);
    corners.push_back({static_cast<LONG>(std::lround(turnedX)), static_cast<LONG>(std::lround(turnedY))});
  }
  // Texels list the source corners in the same order as corners, so each source corner lands on
  // its turned place.
  const std::vector<POINT> texels{{0, 0}, {255, 0}, {255, 255}, {0, 255}};
  const MorphInfo info{texels.data(), corners.data(), nullptr, 0, 4};
  const BltCommand command{kind, &source.surface, reinterpret_cast<const BltInfo*>(&info), nullptr};
  for (auto _ : state) {
    benchmark::DoNotOptimize(destination.surface.Morph(command));
    benchmark::ClobberMemory();
  }
  // Items count a fixed 256 x 256 per run, not the pixels the morph actually wrote.
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}

void BM_MorphCopy32bppTurned(benchmark::State& state) { TurnedQuad(state, BLT_COPY); }
BENCHMARK(BM_MorphCopy32bppTurned)->Unit(benchmark::kMicrosecond);

void BM_MorphAlphaARGB8888Turned(benchmark::State& state) { TurnedQuad(state, BLT_ALPHA); }
BENCHMARK(BM_MorphAlphaARGB8888Turned)->Unit(benchmark::kMicrosecond);

}  // namespace
