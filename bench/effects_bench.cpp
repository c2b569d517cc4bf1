// The effects the sprite renderer runs on its composed 1024 x 768 ARGB8888
// plane every frame: the clear, and adding and subtracting a colour. Each is
// timed in the same run as a memset of the plane and as pixman's ADD of a
// solid colour over it (pixman has no saturating subtract; its ADD is the
// same read-modify-write of every byte). Counters: vs_memset and vs_pixman_add
// are this effect's time over theirs; the clear also has vs_pixman_fill.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/fastest_runs.h"
#include "sdk/draw/effects/effect_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPitch = kWidth * 4;

struct Plane {
  Plane() : memory(kPitch * kHeight) {
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    }
    const SIZE size{kWidth, kHeight};
    surface.Init(memory.data(), kPitch, &size, ST_ARGB8888);
    surface.fillColor = 0x80FF8040;
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// Runs `kind` on the whole plane and holds it against memset and pixman.
void TimeEffect(benchmark::State& state, EffectKind kind) {
  InstallEffectWorkers();
  Plane plane;
  const std::uint32_t colour = 0x00203040;
  const auto ours = [&] { plane.surface.Effect(kind, nullptr, &colour); };
  for (auto _ : state) {
    ours();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPitch * kHeight);

  std::vector<std::uint8_t> other(plane.memory.size());
  const auto memsetPlane = [&] {
    std::memset(other.data(), 0x5A, other.size());
    benchmark::DoNotOptimize(other.data());
  };
  pixman_image_t* destination = pixman_image_create_bits(
      PIXMAN_a8r8g8b8, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(other.data()), kPitch);
  const pixman_color_t solid{0x2020, 0x3030, 0x4040, 0};
  pixman_image_t* source = pixman_image_create_solid_fill(&solid);
  const auto pixmanAdd = [&] {
    pixman_image_composite32(PIXMAN_OP_ADD, source, nullptr, destination, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
  };
  const auto pixmanFill = [&] {
    pixman_fill(reinterpret_cast<std::uint32_t*>(other.data()), kPitch / 4, 32, 0, 0, kWidth,
                kHeight, 0x80FF8040);
  };
  const auto [o, m, a, f] = FastestRuns(ours, memsetPlane, pixmanAdd, pixmanFill);
  state.counters["vs_memset"] = o / m;
  state.counters["vs_pixman_add"] = o / a;
  if (kind == EFFECT_CLEAR) {
    state.counters["vs_pixman_fill"] = o / f;
  }
  pixman_image_unref(source);
  pixman_image_unref(destination);
}

void BM_EffectClear32bpp(benchmark::State& state) { TimeEffect(state, EFFECT_CLEAR); }
BENCHMARK(BM_EffectClear32bpp)->Unit(benchmark::kMicrosecond);

void BM_EffectAddColorARGB8888(benchmark::State& state) { TimeEffect(state, EFFECT_ADD_COLOR); }
BENCHMARK(BM_EffectAddColorARGB8888)->Unit(benchmark::kMicrosecond);

void BM_EffectSubColorARGB8888(benchmark::State& state) { TimeEffect(state, EFFECT_SUB_COLOR); }
BENCHMARK(BM_EffectSubColorARGB8888)->Unit(benchmark::kMicrosecond);

}  // namespace
