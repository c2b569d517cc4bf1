// Adding and subtracting one 1024 x 768 plane onto an XRGB8888 plane: from
// XRGB8888 (the plain kinds and their level-scaled forms) and from ARGB8888,
// where the source's alpha scales it too (and, for the level kinds, the
// level), with and without the colour key. Each is timed in the same run as
// pixman's ADD of one a8r8g8b8 image onto another, the same saturating
// read-modify-write of every byte (pixman has no saturating subtract), which
// BM_PixmanAdd times on its own for interleaved repetitions.
// Counter: vs_pixman_add is this blit's time over pixman's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "bench/fastest_runs.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPitch = kWidth * 4;

struct Plane {
  explicit Plane(std::uint32_t seed, SurfaceType type = ST_XRGB8888) : memory(kPitch * kHeight) {
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i] = static_cast<std::uint8_t>((i + seed) * 2654435761u >> 13);
    }
    const SIZE size{kWidth, kHeight};
    surface.Init(memory.data(), kPitch, &size, type);
    surface.colorKey = 0x00123456;  // no source pixel has it: every pixel is drawn
  }
  pixman_image_t* Image() {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                    reinterpret_cast<std::uint32_t*>(memory.data()), kPitch);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

void TimeBlit(benchmark::State& state, BltKind kind, SurfaceType sourceType = ST_XRGB8888) {
  InstallBltWorkers();
  BuildBlendTables();
  Plane source(1, sourceType);
  Plane destination(2);
  const int level = 0xC0;
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const BltCommand command{kind, &source.surface, &info, &level};
  const auto ours = [&] { destination.surface.Blt(command); };
  for (auto _ : state) {
    ours();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPitch * kHeight);

  Plane from(1);
  Plane onto(2);
  pixman_image_t* src = from.Image();
  pixman_image_t* dst = onto.Image();
  const auto pixmanAdd = [&] {
    pixman_image_composite32(PIXMAN_OP_ADD, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  };
  const auto [o, p] = FastestRuns(ours, pixmanAdd);
  state.counters["vs_pixman_add"] = o / p;
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

void BM_BltAdd32bpp(benchmark::State& state) { TimeBlit(state, BLT_ADD); }
BENCHMARK(BM_BltAdd32bpp)->Unit(benchmark::kMicrosecond);

void BM_BltSub32bpp(benchmark::State& state) { TimeBlit(state, BLT_SUB); }
BENCHMARK(BM_BltSub32bpp)->Unit(benchmark::kMicrosecond);

void BM_BltAddLevelXRGB8888(benchmark::State& state) { TimeBlit(state, BLT_ADD_LEVEL); }
BENCHMARK(BM_BltAddLevelXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltSubLevelXRGB8888(benchmark::State& state) { TimeBlit(state, BLT_SUB_LEVEL); }
BENCHMARK(BM_BltSubLevelXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltAddLevelColorKeyXRGB8888(benchmark::State& state) {
  TimeBlit(state, BLT_ADD_LEVEL_COLORKEY);
}
BENCHMARK(BM_BltAddLevelColorKeyXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_PixmanAdd(benchmark::State& state) {
  Plane from(1);
  Plane onto(2);
  pixman_image_t* src = from.Image();
  pixman_image_t* dst = onto.Image();
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPitch * kHeight);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanAdd)->Unit(benchmark::kMicrosecond);

// From ARGB8888 onto XRGB8888: the kind, scaled by the source's alpha (the
// level kinds by the level too). The level kinds have no colour-keyed form
// for this pair.
void BM_BltXRGB8888FromARGB8888(benchmark::State& state) {
  TimeBlit(state, static_cast<BltKind>(state.range(0)), ST_ARGB8888);
}
BENCHMARK(BM_BltXRGB8888FromARGB8888)
    ->ArgName("kind")
    ->Arg(BLT_ADD)
    ->Arg(BLT_SUB)
    ->Arg(BLT_ADD_LEVEL)
    ->Arg(BLT_SUB_LEVEL)
    ->Arg(BLT_ADD_COLORKEY)
    ->Arg(BLT_SUB_COLORKEY)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
