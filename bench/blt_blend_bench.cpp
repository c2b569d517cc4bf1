// The blends of the sprite renderer's frame, 1024 x 768, each in the same run
// as pixman's OVER on the same pixels:
// - the per-pixel alpha blit of one ARGB8888 plane onto another (BltAlphaARGB8888)
//   against OVER of a8r8g8b8 onto a8r8g8b8, for sprites (alphas mostly 0 or
//   255 with soft edges, over an opaque plane) and for random alphas on both;
// - the same blit onto an XRGB8888 plane against OVER onto x8r8g8b8, for
//   sprites and random alphas (BM_PixmanOverOntoX times pixman's on its own,
//   for interleaved repetitions);
// - the constant-alpha blend at 128 of XRGB8888 onto XRGB8888 (the MMX
//   arithmetic that every x86-64 processor gets) and of ARGB8888 onto
//   ARGB8888, against OVER through a solid mask of alpha 128.
// Two source planes take turns, so that repeated blends never settle into
// pixels the skips would pass over. Counter: vs_pixman is this blit's time
// over pixman's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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

enum class Pixels { kRandom, kSprites, kOpaque };

struct Plane {
  Plane(SurfaceType type, Pixels pixels, unsigned seed) : memory(kPitch * kHeight) {
    std::mt19937 random(seed);
    for (auto& byte : memory) {
      byte = static_cast<std::uint8_t>(random());
    }
    if (pixels == Pixels::kSprites) {
      DrawSprites(random);
    } else if (pixels == Pixels::kOpaque) {
      for (std::size_t i = 3; i < memory.size(); i += 4) {
        memory[i] = 255;
      }
    }
    const SIZE size{kWidth, kHeight};
    surface.Init(memory.data(), kPitch, &size, type);
    image =
        pixman_image_create_bits(type == ST_XRGB8888 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, kWidth,
                                 kHeight, reinterpret_cast<std::uint32_t*>(memory.data()), kPitch);
  }
  ~Plane() { pixman_image_unref(image); }

  // Transparent, with discs of random size whose edges fall off over two
  // pixels, as the tiles and antialiased letters have.
  void DrawSprites(std::mt19937& random) {
    std::vector<float> alpha(static_cast<std::size_t>(kWidth) * kHeight, 0.0f);
    for (int n = 0; n < 400; ++n) {
      const float cx = static_cast<float>(random() % kWidth);
      const float cy = static_cast<float>(random() % kHeight);
      const float r = 8.0f + static_cast<float>(random() % 40);
      for (int y = std::max(0, static_cast<int>(cy - r - 2));
           y < std::min(kHeight, static_cast<int>(cy + r + 2)); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - r - 2));
             x < std::min(kWidth, static_cast<int>(cx + r + 2)); ++x) {
          const float edge =
              (r - std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy)) / 2.0f;
          float& a = alpha[static_cast<std::size_t>(y) * kWidth + x];
          a = std::max(a, std::clamp(edge, 0.0f, 1.0f));
        }
      }
    }
    for (std::size_t i = 0; i < alpha.size(); ++i) {
      memory[4 * i + 3] = static_cast<std::uint8_t>(alpha[i] * 255.0f);
    }
  }

  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
  pixman_image_t* image;
};

// Draws the two source planes in turn with `kind` at `factor` and times it
// against pixman's OVER of the same planes (through a solid mask of alpha
// `factor` for the constant-alpha blends).
void TimeBlend(benchmark::State& state, BltKind kind, SurfaceType type, Pixels sources,
               Pixels destinations, int factor, SurfaceType destinationType) {
  BuildBlendTables();
  InstallBltWorkers();
  Plane first(type, sources, 1);
  Plane second(type, sources, 2);
  Plane destination(destinationType, destinations, 3);
  Plane pixmanDestination(destinationType, destinations, 3);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  bool turn = false;
  const auto ours = [&] {
    turn = !turn;
    destination.surface.Blt({kind, turn ? &first.surface : &second.surface, &info, &factor});
  };
  for (auto _ : state) {
    ours();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);

  pixman_image_t* mask = nullptr;
  if (kind != BLT_ALPHA) {
    const auto alpha = static_cast<std::uint16_t>(factor * 257);
    const pixman_color_t solid{0, 0, 0, alpha};
    mask = pixman_image_create_solid_fill(&solid);
  }
  bool pixmanTurn = false;
  const auto theirs = [&] {
    pixmanTurn = !pixmanTurn;
    pixman_image_composite32(PIXMAN_OP_OVER, pixmanTurn ? first.image : second.image, mask,
                             pixmanDestination.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  };
  const auto [o, p] = FastestRuns(ours, theirs);
  state.counters["vs_pixman"] = o / p;
  if (mask != nullptr) {
    pixman_image_unref(mask);
  }
}

void BM_BltAlphaARGB8888Sprites(benchmark::State& state) {
  TimeBlend(state, BLT_ALPHA, ST_ARGB8888, Pixels::kSprites, Pixels::kOpaque, 0, ST_ARGB8888);
}
BENCHMARK(BM_BltAlphaARGB8888Sprites)->Unit(benchmark::kMicrosecond);

void BM_BltAlphaARGB8888RandomAlphas(benchmark::State& state) {
  TimeBlend(state, BLT_ALPHA, ST_ARGB8888, Pixels::kRandom, Pixels::kRandom, 0, ST_ARGB8888);
}
BENCHMARK(BM_BltAlphaARGB8888RandomAlphas)->Unit(benchmark::kMicrosecond);

void BM_BltBlendXRGB8888(benchmark::State& state) {
  TimeBlend(state, BLT_BLEND, ST_XRGB8888, Pixels::kRandom, Pixels::kRandom, 128, ST_XRGB8888);
}
BENCHMARK(BM_BltBlendXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltBlendARGB8888(benchmark::State& state) {
  TimeBlend(state, BLT_BLEND, ST_ARGB8888, Pixels::kRandom, Pixels::kOpaque, 128, ST_ARGB8888);
}
BENCHMARK(BM_BltBlendARGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltAlphaXRGB8888FromARGB8888(benchmark::State& state) {
  const Pixels sources = state.range(0) != 0 ? Pixels::kSprites : Pixels::kRandom;
  TimeBlend(state, BLT_ALPHA, ST_ARGB8888, sources, Pixels::kRandom, 0, ST_XRGB8888);
}
BENCHMARK(BM_BltAlphaXRGB8888FromARGB8888)->ArgName("sprites")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PixmanOverOntoX(benchmark::State& state) {
  const Pixels sources = state.range(0) != 0 ? Pixels::kSprites : Pixels::kRandom;
  Plane first(ST_ARGB8888, sources, 1);
  Plane second(ST_ARGB8888, sources, 2);
  Plane destination(ST_XRGB8888, Pixels::kRandom, 3);
  bool turn = false;
  for (auto _ : state) {
    turn = !turn;
    pixman_image_composite32(PIXMAN_OP_OVER, turn ? first.image : second.image, nullptr,
                             destination.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PixmanOverOntoX)->ArgName("sprites")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
