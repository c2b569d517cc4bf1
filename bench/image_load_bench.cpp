// Loading a 1024 x 768 PNG with alpha into an ARGB8888 plane through the
// image loader, beside libpng's own decode of the same file to RGBA (the
// yardstick: the loader decodes straight into the plane).
// items_per_second counts pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/test_support/image_test_support.h"
#include "platform/image/png_decoder.h"
#include "sdk/draw/image_loader.h"
#include "sdk/file/file.h"
#include "sdk/file/memory_block.h"

namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Soft gradients with a little noise and a round alpha edge, compressed as
// a drawn game picture would be.
const std::vector<std::uint8_t>& Picture() {
  // Built once, on the first call, and shared by both benchmarks, so encoding the picture never
  // falls inside a timed loop.
  static const std::vector<std::uint8_t> png = [] {
    platform::test_support::TestPng desc;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.color = platform::test_support::PngColor::kRgba;
    desc.rows.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t noise = 1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // A linear congruential step; noise >> 29 keeps its top 3 bits, so red gets 0 to 7 added
        // to x / 4, and the uint8_t cast wraps any sum past 255.
        noise = noise * 1103515245 + 12345;
        std::uint8_t* p = &desc.rows[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = static_cast<std::uint8_t>(x / 4 + (noise >> 29));
        p[1] = static_cast<std::uint8_t>(y / 3);
        p[2] = static_cast<std::uint8_t>((x + y) / 7);
        const int dx = x - kWidth / 2, dy = y - kHeight / 2;
        // Alpha is 255 inside a circle of radius 300 around the centre (512, 384) and 0 outside;
        // the corner (0, 0) gives 512² + 384² = 409600 > 90000, so it is transparent.
        p[3] = dx * dx + dy * dy < 300 * 300 ? 255 : 0;
      }
    }
    return platform::test_support::EncodeTestPng(desc);
  }();
  return png;
}

void LoadPngIntoArgbPlane(benchmark::State& state) {
  const std::vector<std::uint8_t>& png = Picture();
  // The returned name is what file.Read opens on each iteration; the block is unregistered after
  // the loop by the same data pointer.
  const std::string name = RegisterMemoryBlock(png.data(), static_cast<std::uint32_t>(png.size()));
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(kWidth) * kHeight * 4);
  CSurfaceInfo surface;
  const SIZE size{kWidth, kHeight};
  surface.Init(plane.data(), kWidth * 4, &size, ST_ARGB8888);
  // The plane and its surface are set up once outside the loop, so each iteration times only the
  // read, Load, GetSize and Decode.
  for (auto _ : state) {
    CFile file;
    file.Read(name);
    CImageLoader loader;
    int width = 0, height = 0;
    // The || chain stops at the first nonzero result, so no later step runs after a failed one.
    if (loader.Load(&file) != 0 || loader.GetSize(&width, &height) != 0 ||
        loader.Decode(surface) != 0) {
      state.SkipWithError("the picture did not load");
      break;
    }
    benchmark::DoNotOptimize(plane.data());
  }
  UnregisterMemoryBlock(png.data());
  // Items are pixels, 1024 × 768 = 786432 per iteration.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(LoadPngIntoArgbPlane)->Unit(benchmark::kMillisecond);

void LibpngDecodeAlone(benchmark::State& state) {
  const std::vector<std::uint8_t>& png = Picture();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    if (!platform::DecodePng(png.data(), png.size(), kWidth, kHeight,
                             platform::PngPixelOrder::kRgba, rgba.data(), kWidth * 4)) {
      state.SkipWithError("libpng refused the picture");
      break;
    }
    benchmark::DoNotOptimize(rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(LibpngDecodeAlone)->Unit(benchmark::kMillisecond);

}  // namespace
