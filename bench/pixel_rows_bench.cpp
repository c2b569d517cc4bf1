// Rows of pixels the image decoders convert, and the constant-alpha blend of
// two XRGB8888 frames that processors with MMX run, at the game's 1024 x 768.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sdk/draw/effects/blt_blend_xrgb8888_mmx.h"
#include "sdk/draw/row_convert.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The two arguments are the source and destination SurfaceType of one row of kWidth pixels.
void BM_RowConvert(benchmark::State& state) {
  const auto source = static_cast<SurfaceType>(state.range(0));
  const auto destination = static_cast<SurfaceType>(state.range(1));
  // Both rows hold four bytes a pixel, the widest format in the argument list, so the 3- and
  // 2-byte formats fit too.
  std::vector<std::uint8_t> input(kWidth * 4);
  for (std::size_t i = 0; i < input.size(); ++i) {
    input[i] = static_cast<std::uint8_t>(i * 7);
  }
  std::vector<std::uint8_t> output(kWidth * 4);
  for (auto _ : state) {
    RowConvert(input.data(), source, output.data(), destination, kWidth);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth);
}
// Each pair is a source type followed by a destination type.
BENCHMARK(BM_RowConvert)
    ->Args({ST_ARGB8888, ST_XRGB8888})
    ->Args({ST_ARGB8888, ST_RGB565})
    ->Args({ST_RGB888, ST_ARGB8888})
    ->Args({ST_RGB555, ST_ARGB8888});

struct Frame {
  // Holds one 32-bit word per pixel, and the seed makes the source and destination frames differ.
  explicit Frame(std::uint32_t seed) : memory(kWidth * kHeight) {
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i] = static_cast<std::uint32_t>(i * 2654435761u + seed);
    }
    const SIZE size{kWidth, kHeight};
    surface.Init(reinterpret_cast<std::uint8_t*>(memory.data()), kWidth * 4, &size, ST_XRGB8888);
  }
  std::vector<std::uint32_t> memory;
  CSurfaceInfo surface;
};

void BM_BlendXRGB8888MMX(benchmark::State& state) {
  Frame source(1);
  Frame destination(2);
  // With argument 1 the info carries this 1536 x 1152 size, 1.5 times the frame. With 0 it passes
  // null.
  const SIZE stretched{kWidth * 3 / 2, kHeight * 3 / 2};
  const BltInfo info{nullptr, state.range(0) != 0 ? &stretched : nullptr, nullptr, nullptr,
                     BP_LEFT_TOP};
  for (auto _ : state) {
    BltBlendXRGB8888MMX(source.surface, destination.surface, 100, info);
    benchmark::ClobberMemory();
  }
  // Items count the frame's 786432 pixels in both the plain and the stretched case.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlendXRGB8888MMX)->ArgName("stretched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
