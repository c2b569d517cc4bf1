// Adding and subtracting one plane onto an XRGB8888 plane: from XRGB8888
// (the plain kinds and their level-scaled forms) and from ARGB8888, where the
// source's alpha scales it too (and, for the level kinds, the level), with
// and without the colour key. Each is timed in the same run as pixman's ADD
// of one a8r8g8b8 image onto another, the same saturating read-modify-write
// of every byte (pixman has no saturating subtract), which BM_PixmanAdd
// times on its own for interleaved repetitions.
//
// Three plane sizes: the full 1024 x 768 screen, whose planes stream
// through memory, so that its ratio swings with the memory's load; a
// 256 x 192 piece whose planes (ours and pixman's) stay in the second-level
// cache, where both stream at that cache's speed; and a 64 x 96 tile sprite,
// whose planes stay in the first-level cache, where the work per pixel and
// per command counts. Each timed run of the smaller sizes does as many
// pixels as one of the screen.
// Counter: vs_pixman_add is this blit's time over pixman's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "bench/fastest_runs.h"
#include "platform/kernel/cpuid.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;

struct PlaneSize {
  int width;
  int height;
};
// Indexed by the benchmarks' "size" argument.
constexpr PlaneSize kSizes[] = {{1024, 768}, {256, 192}, {64, 96}};
constexpr int kScreenPixels = 1024 * 768;

// A plane whose first pixel lies 16 bytes past a page boundary, where the
// allocator puts large blocks: where two planes lie against each other
// within a page decides whether the processor takes a load from one for a
// store to the other, so every run places them alike.
struct Plane {
  Plane(PlaneSize size, std::uint32_t seed, SurfaceType type = ST_XRGB8888)
      : width(size.width),
        height(size.height),
        memory(static_cast<std::size_t>(size.width) * size.height * 4 + kPage + 16) {
    const auto start = reinterpret_cast<std::uintptr_t>(memory.data());
    pixels = memory.data() + ((kPage - start % kPage) % kPage + 16);
    for (int i = 0; i < width * height * 4; ++i) {
      pixels[i] = static_cast<std::uint8_t>((i + seed) * 2654435761u >> 13);
    }
    const SIZE extent{width, height};
    surface.Init(pixels, width * 4, &extent, type);
    surface.colorKey = 0x00123456;  // no source pixel has it: every pixel is drawn
  }
  pixman_image_t* Image() {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                    reinterpret_cast<std::uint32_t*>(pixels), width * 4);
  }
  static constexpr std::uintptr_t kPage = 4096;
  int width;
  int height;
  std::vector<std::uint8_t> memory;
  std::uint8_t* pixels;
  CSurfaceInfo surface;
};

// pixman's ADD between two planes of the size, and the run of it that does
// a screen's pixels.
class PixmanAdd {
 public:
  explicit PixmanAdd(PlaneSize size)
      : size_(size), from_(size, 1), onto_(size, 2), src_(from_.Image()), dst_(onto_.Image()) {}
  PixmanAdd(const PixmanAdd&) = delete;
  PixmanAdd& operator=(const PixmanAdd&) = delete;
  ~PixmanAdd() {
    pixman_image_unref(src_);
    pixman_image_unref(dst_);
  }
  void operator()() const {
    pixman_image_composite32(PIXMAN_OP_ADD, src_, nullptr, dst_, 0, 0, 0, 0, 0, 0, size_.width,
                             size_.height);
  }

 private:
  PlaneSize size_;
  Plane from_;
  Plane onto_;
  pixman_image_t* src_;
  pixman_image_t* dst_;
};

PlaneSize SizeOf(const benchmark::State& state, int index) {
  return kSizes[state.range(index)];
}

// Times `blit` on planes of `size`, a screen's pixels per iteration, and
// against pixman in interleaved runs.
template <class Blit>
void TimeAgainstPixman(benchmark::State& state, PlaneSize size, const Blit& blit) {
  const int repeats = kScreenPixels / (size.width * size.height);
  const auto ours = [&] {
    for (int r = 0; r < repeats; ++r) blit();
  };
  for (auto _ : state) {
    ours();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenPixels * 4);
  const PixmanAdd pixman(size);
  const auto pixmanAdd = [&] {
    for (int r = 0; r < repeats; ++r) pixman();
  };
  const auto [o, p] = FastestRuns(ours, pixmanAdd);
  state.counters["vs_pixman_add"] = o / p;
}

// The blit of `kind` from a plane of `sourceType` (arguments: the kind,
// then the size).
void TimeBlit(benchmark::State& state, BltKind kind, SurfaceType sourceType, PlaneSize size) {
  InstallBltWorkers();
  BuildBlendTables();
  Plane source(size, 1, sourceType);
  Plane destination(size, 2);
  const int level = 0xC0;
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const BltCommand command{kind, &source.surface, &info, &level};
  TimeAgainstPixman(state, size, [&] { destination.surface.Blt(command); });
}

void BM_BltXRGB8888(benchmark::State& state) {
  TimeBlit(state, static_cast<BltKind>(state.range(0)), ST_XRGB8888, SizeOf(state, 1));
}
BENCHMARK(BM_BltXRGB8888)
    ->ArgNames({"kind", "size"})
    ->ArgsProduct({{BLT_ADD, BLT_SUB, BLT_ADD_LEVEL, BLT_SUB_LEVEL, BLT_ADD_LEVEL_COLORKEY}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_PixmanAdd(benchmark::State& state) {
  const PixmanAdd pixman(SizeOf(state, 0));
  const int repeats = kScreenPixels / (SizeOf(state, 0).width * SizeOf(state, 0).height);
  for (auto _ : state) {
    for (int r = 0; r < repeats; ++r) pixman();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenPixels * 4);
}
BENCHMARK(BM_PixmanAdd)->ArgName("size")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// From ARGB8888 onto XRGB8888: the kind, scaled by the source's alpha (the
// level kinds by the level too). The level kinds have no colour-keyed form
// for this pair.
void BM_BltXRGB8888FromARGB8888(benchmark::State& state) {
  TimeBlit(state, static_cast<BltKind>(state.range(0)), ST_ARGB8888, SizeOf(state, 1));
}
BENCHMARK(BM_BltXRGB8888FromARGB8888)
    ->ArgNames({"kind", "size"})
    ->ArgsProduct({{BLT_ADD, BLT_SUB, BLT_ADD_LEVEL, BLT_SUB_LEVEL, BLT_ADD_COLORKEY, BLT_SUB_COLORKEY},
                   {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Three adds onto XRGB8888 under each row kernel this processor runs: from
// XRGB8888 unscaled, whether a wider row helps a blit that mostly moves
// memory, and from ARGB8888 scaled by the alpha, and by the level too.
using KernelBlit = int (*)(RowKernel, const CSurfaceInfo&, CSurfaceInfo&, const BltInfo&);
template <template <SurfaceType, SurfaceType> class Op, SurfaceType S>
int BlitWith(RowKernel kernel, const CSurfaceInfo& source, CSurfaceInfo& destination,
             const BltInfo& info) {
  if constexpr (std::is_same_v<typename Op<ST_XRGB8888, S>::Value, BltNoValue>) {
    return BltFrameWith<Op, ST_XRGB8888, S>(kernel, source, destination, {}, info);
  } else {
    return BltFrameWith<Op, ST_XRGB8888, S>(kernel, source, destination, 0xC0, info);
  }
}
struct KernelPair {
  SurfaceType source;
  KernelBlit blit;
};
const KernelPair kKernelPairs[] = {
    {ST_XRGB8888, &BlitWith<AddPixel, ST_XRGB8888>},
    {ST_ARGB8888, &BlitWith<AddPixel, ST_ARGB8888>},
    {ST_ARGB8888, &BlitWith<AddLevelPixel, ST_ARGB8888>},
};

// Arguments: the RowKernel, the pair, the size.
void BM_AddRowKernel(benchmark::State& state) {
  const auto kernel = static_cast<RowKernel>(state.range(0));
  if (kernel == RowKernel::Avx2 && !platform::ProbeAVX2()) {
    state.SkipWithError("the processor lacks this kernel");
    return;
  }
  BuildBlendTables();
  const KernelPair& pair = kKernelPairs[state.range(1)];
  const PlaneSize size = SizeOf(state, 2);
  Plane source(size, 1, pair.source);
  Plane destination(size, 2);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  TimeAgainstPixman(state, size,
                    [&] { pair.blit(kernel, source.surface, destination.surface, info); });
}
BENCHMARK(BM_AddRowKernel)
    ->ArgNames({"kernel", "pair", "size"})
    ->ArgsProduct({{static_cast<int>(RowKernel::Sse2), static_cast<int>(RowKernel::Avx2)},
                   {0, 1, 2},
                   {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
