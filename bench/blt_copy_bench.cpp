// The blits every frame does (unscaled, 1024 x 768), each in the same run as
// the same copy by pixman's SRC operator and as a plain memcpy of the frame.
// Counters: vs_memcpy and vs_pixman are this blit's time over theirs (the
// colour-key copy, which pixman lacks, is held against memcpy only, with no
// key pixels and with nine in ten key pixels spread at random). Sprites: 200
// colour-key copies of a 64 x 96 or a 32 x 32 XRGB8888 sprite (a disc on key
// pixels) onto the ARGB8888 frame, each against the memcpy of the same rows
// to the same places in the same run (vs_memcpy), which BM_MemcpySprites
// also times on its own.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/fastest_runs.h"
#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;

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

void CopyFrame(const Frame& from, Frame& onto) {
  std::memcpy(onto.memory.data(), from.memory.data(), onto.memory.size());
  benchmark::DoNotOptimize(onto.memory.data());
}

pixman_image_t* PixmanImage(Frame& frame, pixman_format_code_t format) {
  return pixman_image_create_bits(format, kWidth, kHeight,
                                  reinterpret_cast<std::uint32_t*>(frame.memory.data()), frame.pitch);
}

// The formats of the same copy by pixman's SRC operator.
struct PixmanCopy {
  pixman_format_code_t from;
  pixman_format_code_t onto;
};

// Times one blit and reports it against memcpy and, where given, pixman.
// keyTenths of ten source pixels, spread at random, hold the colour key.
void Blit(benchmark::State& state, BltKind kind, SurfaceType from, SurfaceType onto, int ontoBytes,
          const PixmanCopy* pixman, int keyTenths = 0) {
  InstallBltWorkers();
  Frame source(from, 4);
  Frame destination(onto, ontoBytes);
  source.surface.colorKey = 0x00123456;
  for (std::size_t i = 0; i < source.memory.size() / 4; ++i) {
    if ((i * 2654435761u >> 7) % 10 < static_cast<std::size_t>(keyTenths)) {
      const std::uint32_t key = 0x00123456;
      std::memcpy(&source.memory[4 * i], &key, 4);
    }
  }
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const BltCommand command{kind, &source.surface, &info, nullptr};
  for (auto _ : state) {
    benchmark::DoNotOptimize(destination.surface.Blt(command));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);

  Frame copy(ST_XRGB8888, 4);
  const auto ours = [&] { destination.surface.Blt(command); };
  const auto plain = [&] { CopyFrame(source, copy); };
  if (pixman == nullptr) {
    const auto [o, m] = FastestRuns(ours, plain);
    state.counters["vs_memcpy"] = o / m;
    return;
  }
  pixman_image_t* src = PixmanImage(source, pixman->from);
  pixman_image_t* dst = PixmanImage(destination, pixman->onto);
  const auto theirs = [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  };
  const auto [o, m, p] = FastestRuns(ours, plain, theirs);
  state.counters["vs_memcpy"] = o / m;
  state.counters["vs_pixman"] = o / p;
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

const PixmanCopy kPixmanCopy32{PIXMAN_a8r8g8b8, PIXMAN_a8r8g8b8};
const PixmanCopy kPixmanCopyX32{PIXMAN_a8r8g8b8, PIXMAN_x8r8g8b8};
const PixmanCopy kPixmanCopy565{PIXMAN_x8r8g8b8, PIXMAN_r5g6b5};

void BM_Memcpy(benchmark::State& state) {
  Frame from(ST_XRGB8888, 4);
  Frame onto(ST_XRGB8888, 4);
  for (auto _ : state) {
    CopyFrame(from, onto);
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_BltCopy32bpp(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_ARGB8888, ST_ARGB8888, 4, &kPixmanCopy32);
}
BENCHMARK(BM_BltCopy32bpp)->Unit(benchmark::kMicrosecond);

void BM_BltCopyXRGB8888FromARGB8888(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_ARGB8888, ST_XRGB8888, 4, &kPixmanCopyX32);
}
BENCHMARK(BM_BltCopyXRGB8888FromARGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltCopyRGB565FromXRGB8888(benchmark::State& state) {
  Blit(state, BLT_COPY, ST_XRGB8888, ST_RGB565, 2, &kPixmanCopy565);
}
BENCHMARK(BM_BltCopyRGB565FromXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltColorKeyARGB8888FromXRGB8888(benchmark::State& state) {
  Blit(state, BLT_COLORKEY, ST_XRGB8888, ST_ARGB8888, 4, nullptr);
}
BENCHMARK(BM_BltColorKeyARGB8888FromXRGB8888)->Unit(benchmark::kMicrosecond);

void BM_BltColorKeyARGB8888FromXRGB8888NineTenthsKey(benchmark::State& state) {
  Blit(state, BLT_COLORKEY, ST_XRGB8888, ST_ARGB8888, 4, nullptr, 9);
}
BENCHMARK(BM_BltColorKeyARGB8888FromXRGB8888NineTenthsKey)->Unit(benchmark::kMicrosecond);

// Places of the sprites on the frame, the same for every run.
std::vector<POINT> SpritePlaces(int width, int height) {
  std::vector<POINT> places;
  for (std::uint32_t i = 0; i < 200; ++i) {
    places.push_back({static_cast<int>(i * 2654435761u % static_cast<std::uint32_t>(kWidth - width)),
                      static_cast<int>(i * 40503u % static_cast<std::uint32_t>(kHeight - height))});
  }
  return places;
}

// A disc of colour on key pixels, and 200 places on the ARGB8888 frame.
struct SpriteScene {
  static constexpr std::uint32_t kKey = 0x00FF00FF;

  SpriteScene(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h), frame(ST_ARGB8888, 4),
        places(SpritePlaces(w, h)) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int dx = 2 * x - width;
        const int dy = 2 * y - height;
        const bool inside = dx * dx + dy * dy < width * width;
        pixels[static_cast<std::size_t>(y) * width + x] =
            inside ? 0x00204080u + static_cast<std::uint32_t>(x * 3 + y) : kKey;
      }
    }
    const SIZE size{width, height};
    sprite.Init(reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, &size, ST_XRGB8888);
    sprite.colorKey = kKey;
  }

  // Every sprite by the colour-key copy.
  void DrawKeyed() {
    for (const POINT& at : places) {
      const BltInfo info{&at, nullptr, nullptr, nullptr, BP_LEFT_TOP};
      frame.surface.Blt({BLT_COLORKEY, &sprite, &info, nullptr});
    }
    benchmark::ClobberMemory();
  }

  // The same rows to the same places by memcpy.
  void CopyRows() {
    for (const POINT& at : places) {
      for (int y = 0; y < height; ++y) {
        std::memcpy(frame.memory.data() + static_cast<std::size_t>(at.y + y) * frame.pitch + at.x * 4,
                    pixels.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
      }
    }
    benchmark::DoNotOptimize(frame.memory.data());
    benchmark::ClobberMemory();
  }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  CSurfaceInfo sprite;
  Frame frame;
  std::vector<POINT> places;
};

void BM_BltColorKeySprites(benchmark::State& state) {
  InstallBltWorkers();
  SpriteScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.DrawKeyed();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.places.size()));
  const auto [o, m] = FastestRuns([&] { scene.DrawKeyed(); }, [&] { scene.CopyRows(); });
  state.counters["vs_memcpy"] = o / m;
}
BENCHMARK(BM_BltColorKeySprites)->Args({64, 96})->Args({32, 32});

void BM_MemcpySprites(benchmark::State& state) {
  SpriteScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.CopyRows();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.places.size()));
}
BENCHMARK(BM_MemcpySprites)->Args({64, 96})->Args({32, 32});

}  // namespace
