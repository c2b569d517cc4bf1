// The blits every frame does (unscaled, 1024 x 768), each in the same run as
// the same copy by pixman's SRC operator and as a plain memcpy of the frame.
// Counters: vs_memcpy and vs_pixman are this blit's time over theirs (the
// colour-key copy, which pixman lacks, is held against memcpy only).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Frame {
  Frame(SurfaceType type, int bytes) : pitch(kWidth * bytes), memory(pitch * kHeight) {
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    }
    const SIZE size{kWidth, kHeight};
    surface.Init(memory.data(), pitch, &size, type);
  }
  int pitch;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

double Now() {
  std::timespec t{};
  std::timespec_get(&t, TIME_UTC);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The fastest of a few runs, in seconds.
template <class F>
double FastestRun(F f) {
  double best = 1e9;
  for (int run = 0; run < 15; ++run) {
    const double start = Now();
    f();
    best = std::min(best, Now() - start);
  }
  return best;
}

double MemcpySeconds() {
  static const double seconds = [] {
    Frame from(ST_XRGB8888, 4);
    Frame onto(ST_XRGB8888, 4);
    return FastestRun([&] {
      std::memcpy(onto.memory.data(), from.memory.data(), from.memory.size());
      benchmark::DoNotOptimize(onto.memory.data());
    });
  }();
  return seconds;
}

pixman_image_t* PixmanImage(Frame& frame, pixman_format_code_t format) {
  return pixman_image_create_bits(format, kWidth, kHeight,
                                  reinterpret_cast<std::uint32_t*>(frame.memory.data()), frame.pitch);
}

double PixmanSeconds(pixman_format_code_t from, pixman_format_code_t onto, int ontoBytes) {
  Frame source(ST_ARGB8888, 4);
  Frame destination(ST_ARGB8888, ontoBytes);
  pixman_image_t* src = PixmanImage(source, from);
  pixman_image_t* dst = PixmanImage(destination, onto);
  const double seconds = FastestRun([&] {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  });
  pixman_image_unref(src);
  pixman_image_unref(dst);
  return seconds;
}

// Times one blit and reports it against memcpy and, where given, pixman.
void Blit(benchmark::State& state, BltKind kind, SurfaceType from, SurfaceType onto, int ontoBytes,
          double pixmanSeconds) {
  Frame source(from, 4);
  Frame destination(onto, ontoBytes);
  source.surface.colorKey = 0x00123456;
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const BltCommand command{kind, &source.surface, &info, nullptr};
  for (auto _ : state) {
    benchmark::DoNotOptimize(destination.surface.Blt(command));
    benchmark::ClobberMemory();
  }
  const double ours = FastestRun([&] { destination.surface.Blt(command); });
  state.counters["vs_memcpy"] = ours / MemcpySeconds();
  if (pixmanSeconds > 0) {
    state.counters["vs_pixman"] = ours / pixmanSeconds;
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_Memcpy(benchmark::State& state) {
  Frame from(ST_XRGB8888, 4);
  Frame onto(ST_XRGB8888, 4);
  for (auto _ : state) {
    std::memcpy(onto.memory.data(), from.memory.data(), from.memory.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_BltCopy32bpp(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_ARGB8888, ST_ARGB8888, 4,
       PixmanSeconds(PIXMAN_a8r8g8b8, PIXMAN_a8r8g8b8, 4));
}
BENCHMARK(BM_BltCopy32bpp)->Unit(benchmark::kMicrosecond);

void BM_BltCopyXRGB8888FromARGB8888(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_ARGB8888, ST_XRGB8888, 4,
       PixmanSeconds(PIXMAN_a8r8g8b8, PIXMAN_x8r8g8b8, 4));
}
BENCHMARK(BM_BltCopyXRGB8888FromARGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltCopyRGB565FromXRGB8888(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_XRGB8888, ST_RGB565, 2,
       PixmanSeconds(PIXMAN_x8r8g8b8, PIXMAN_r5g6b5, 2));
}
BENCHMARK(BM_BltCopyRGB565FromXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltColorKeyARGB8888FromXRGB8888(benchmark::State& state) {
  Blit(state, BLT_COLORKEY, ST_XRGB8888, ST_ARGB8888, 4, 0);
}
BENCHMARK(BM_BltColorKeyARGB8888FromXRGB8888)->Unit(benchmark::kMicrosecond);

}  // namespace
