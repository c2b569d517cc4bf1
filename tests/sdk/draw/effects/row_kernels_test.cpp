// Every row kernel of the frame's workers, two-plane and single-plane, gives
// exactly the bytes of its generic instance (the operation pixel by pixel),
// on random planes of random sizes, positions and byte alignments, with runs of key pixels and of
// opaque, transparent and partly transparent pixels at changing shares, and
// writes nothing outside the drawn rectangle. The planes end at a fenced
// page, so a kernel that reads past the last pixel faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/kernel/cpuid.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_alpha.h"
#include "sdk/draw/effects/blt_blend.h"
#include "sdk/draw/effects/blt_color_key.h"
#include "sdk/draw/effects/blt_copy.h"
#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/color_keyed.h"
#include "sdk/draw/effects/effect_color.h"
#include "sdk/draw/effects/effect_fill.h"
#include "sdk/draw/effects/row_kernel.h"
#include "sdk/draw/surface_info.h"
#include "tests/sdk/draw/effects/fenced_memory.h"

namespace row_kernels_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_test::FencedMemory;

// What a command's value is made of; each kind takes its part.
struct Parameters {
  std::uint32_t key;  // a colour of the source, so that key pixels occur
  std::uint8_t alpha;
};

BltNoValue ValueOf(BltNoValue, const Parameters&) { return {}; }
std::uint8_t ValueOf(std::uint8_t, const Parameters& p) { return p.alpha; }
BltKey ValueOf(BltKey, const Parameters& p) {
  BltKey key;
  std::memcpy(key.bytes.data(), &p.key, 4);
  return key;
}
BltLevelKey ValueOf(BltLevelKey, const Parameters& p) {
  return {p.alpha, ValueOf(BltKey{}, p)};
}

using Runner = int (*)(RowKernel, const CSurfaceInfo&, CSurfaceInfo&, const BltInfo&, const Parameters&);

template <template <SurfaceType, SurfaceType> class Op, SurfaceType D, SurfaceType S>
int Run(RowKernel kernel, const CSurfaceInfo& source, CSurfaceInfo& destination, const BltInfo& info,
        const Parameters& parameters) {
  using Value = typename Op<D, S>::Value;
  return BltFrameWith<Op, D, S>(kernel, source, destination, ValueOf(Value{}, parameters), info);
}

template <SurfaceType D, SurfaceType S>
using AddColorKeyPixel = ColorKeyed<S, AddPixel<D, S>, BltKey>;
template <SurfaceType D, SurfaceType S>
using AlphaColorKeyPixel = ColorKeyed<S, AlphaPixel<D, S>, BltKey>;
template <SurfaceType D, SurfaceType S>
using SubColorKeyPixel = ColorKeyed<S, SubPixel<D, S>, BltKey>;
template <SurfaceType D, SurfaceType S>
using AddLevelColorKeyPixel = ColorKeyed<S, AddLevelPixel<D, S>, BltLevelKey>;
template <SurfaceType D, SurfaceType S>
using SubLevelColorKeyPixel = ColorKeyed<S, SubLevelPixel<D, S>, BltLevelKey>;

struct Kernel {
  const char* name;
  SurfaceType destination;
  SurfaceType source;
  Runner run;
};

#define KV_KERNEL(Op, D, S) \
  { #Op " " #D " from " #S, D, S, &Run < Op, D, S> }
const Kernel kKernels[] = {
    // The copies: between four-byte formats, the block copy, and the narrowing to 16 bits.
    KV_KERNEL(CopyPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(CopyPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(CopyPixel, ST_ARGB8888, ST_XRGB8888),
    KV_KERNEL(CopyPixel, ST_ABGR8888, ST_ARGB8888),
    KV_KERNEL(CopyPixel, ST_RGB565, ST_XRGB8888),
    KV_KERNEL(CopyPixel, ST_RGB565, ST_ARGB8888),
    KV_KERNEL(CopyPixel, ST_RGB555, ST_ABGR8888),
    KV_KERNEL(CopyPixel, ST_RGB565, ST_XBGR8888),
    KV_KERNEL(CopyPixel, ST_RGB555, ST_XRGB8888),
    // The colour-key copies: the key on three bytes (alpha formats) or four (X formats).
    KV_KERNEL(ColorKeyPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(ColorKeyPixel, ST_ARGB8888, ST_XRGB8888),
    KV_KERNEL(ColorKeyPixel, ST_XRGB8888, ST_XRGB8888),
    KV_KERNEL(ColorKeyPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(ColorKeyPixel, ST_XBGR8888, ST_ARGB8888),
    // Per-pixel alpha: the composite with its shortcuts, and the blend onto X formats.
    KV_KERNEL(AlphaPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(AlphaPixel, ST_ABGR8888, ST_ABGR8888),
    KV_KERNEL(AlphaPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(AlphaPixel, ST_XBGR8888, ST_ABGR8888),
    KV_KERNEL(AlphaColorKeyPixel, ST_ARGB8888, ST_ARGB8888),
    // Constant-alpha blends and the saturating add and subtract.
    KV_KERNEL(BlendPixel, ST_XRGB8888, ST_XRGB8888),
    KV_KERNEL(BlendPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(AddPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(SubPixel, ST_XRGB8888, ST_XRGB8888),
    KV_KERNEL(AddPixel, ST_XRGB8888, ST_XRGB8888),
    KV_KERNEL(AddPixel, ST_ABGR8888, ST_XRGB8888),
    KV_KERNEL(AddColorKeyPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(SubColorKeyPixel, ST_ARGB8888, ST_XBGR8888),
    // Scaled by a level, by the source's alpha or by both, in either channel order.
    KV_KERNEL(AddLevelPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(SubLevelPixel, ST_XBGR8888, ST_ABGR8888),
    KV_KERNEL(AddLevelPixel, ST_ARGB8888, ST_ARGB8888),
    KV_KERNEL(SubLevelPixel, ST_XRGB8888, ST_XRGB8888),
    KV_KERNEL(AddLevelPixel, ST_ABGR8888, ST_XRGB8888),
    KV_KERNEL(AddPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(SubPixel, ST_XBGR8888, ST_ABGR8888),
    KV_KERNEL(AddLevelColorKeyPixel, ST_XRGB8888, ST_ARGB8888),
    KV_KERNEL(SubLevelColorKeyPixel, ST_ABGR8888, ST_XRGB8888),
};
#undef KV_KERNEL

// A plane of `width` x `height` pixels with `slack` bytes after each row but
// the last, which ends at the fence. Its first pixel's alignment follows from
// the sizes, which the tests choose at random.
class RandomPlane {
 public:
  RandomPlane(SurfaceType type, int width, int height, int slack)
      : pitch_(width * BytesPerPixel(type) + slack),
        memory_(static_cast<std::size_t>(pitch_) * (height - 1) +
                static_cast<std::size_t>(width) * BytesPerPixel(type)) {
    const SIZE size{width, height};
    surface.Init(memory_.data(), pitch_, &size, type);
  }

  // Fills every byte of the plane with runs of four-byte pixels of one class
  // (the key colour, opaque, transparent, partly transparent, anything), each
  // class at its share.
  void Fill(std::mt19937& random, std::uint32_t key, const std::vector<int>& shares) {
    std::discrete_distribution<int> classOf(shares.begin(), shares.end());
    std::uint8_t* p = memory_.data();
    std::uint8_t* const end = p + memory_.size();
    int run = 0;
    int kind = 0;
    for (; p + 4 <= end; p += 4) {
      if (run-- == 0) {
        run = static_cast<int>(random() % 12);
        kind = classOf(random);
      }
      const std::uint32_t any = random();
      // A key pixel's byte 3 is 0 or anything: X formats compare it too.
      const std::uint32_t pixel = kind == 0   ? key | ((any & 1) != 0 ? any & 0xFF000000u : 0)
                                  : kind == 1 ? any | 0xFF000000u
                                  : kind == 2 ? any & 0x00FFFFFFu
                                  : kind == 3 ? any & 0x7FFFFFFFu
                                              : any;
      std::memcpy(p, &pixel, 4);
    }
    for (; p < end; ++p) *p = static_cast<std::uint8_t>(random());
  }

  std::vector<std::uint8_t> Bytes() const { return {memory_.data(), memory_.data() + memory_.size()}; }
  void Restore(const std::vector<std::uint8_t>& bytes) {
    std::memcpy(memory_.data(), bytes.data(), bytes.size());
  }

  CSurfaceInfo surface;

 private:
  int pitch_;
  FencedMemory memory_;
};

// The vector kernels of this processor: the AVX2 one only where it runs it.
std::vector<RowKernel> VectorKernels() {
  std::vector<RowKernel> kernels = {RowKernel::Sse2};
  if (platform::ProbeAVX2()) {
    kernels.push_back(RowKernel::Avx2);
  }
  return kernels;
}

const char* NameOf(RowKernel kernel) {
  switch (kernel) {
    case RowKernel::Generic:
      return " (generic)";
    case RowKernel::Sse2:
      return " (SSE2)";
    case RowKernel::Avx2:
      return " (AVX2)";
  }
  return "";
}

TEST(RowKernels, EachGivesTheBytesOfItsGenericInstance) {
  BuildBlendTables();  // the generic blends read them
  std::mt19937 random(20261214);
  // Shares of the pixel classes of Fill.
  const std::vector<std::vector<int>> sourceShares = {
      {0, 1, 1, 1, 1},  // no key pixels
      {9, 1, 0, 0, 0},  // nine in ten key pixels
      {1, 0, 0, 0, 0},  // key pixels only
      {1, 3, 3, 2, 1},  // a sprite's mixture
      {0, 0, 1, 0, 0},  // transparent only
      {0, 0, 0, 0, 1},  // anything
  };
  const std::vector<std::vector<int>> destinationShares = {
      {0, 1, 0, 0, 0},  // opaque only, as the composed plane is
      {0, 1, 1, 1, 1},  // a mixture
      {0, 0, 1, 0, 0},  // transparent only
  };
  // An operation without a kernel of the chosen width runs its next
  // narrower one.
  const std::vector<RowKernel> vectorKernels = VectorKernels();
  for (const Kernel& kernel : kKernels) {
    for (int trial = 0; trial < 60; ++trial) {
      // One row in four is wide, about as wide as the rows from which the
      // scaled and the keyed rows store on whole cache lines.
      const int width = trial % 4 == 3 ? 240 + static_cast<int>(random() % 300)
                                       : 1 + static_cast<int>(random() % 70);
      const int height = 1 + static_cast<int>(random() % 4);
      const int x = static_cast<int>(random() % 4);
      const int y = static_cast<int>(random() % 2);
      const int left = static_cast<int>(random() % 4);
      const std::uint32_t key = random() & 0x00FFFFFFu;
      RandomPlane source(kernel.source, left + width, height, static_cast<int>(random() % 8) * 4);
      RandomPlane destination(kernel.destination, x + width + static_cast<int>(random() % 3), y + height,
                              static_cast<int>(random() % 8) * 2);
      source.Fill(random, key, sourceShares[static_cast<std::size_t>(trial) % sourceShares.size()]);
      destination.Fill(random, key, destinationShares[static_cast<std::size_t>(trial / 6) % 3]);
      const std::vector<std::uint8_t> before = destination.Bytes();

      const POINT at{x, y};
      const RECT sourceRect{left, 0, left + width, height};
      const BltInfo info{&at, nullptr, &sourceRect, nullptr, BP_LEFT_TOP};
      const Parameters parameters{key, static_cast<std::uint8_t>(random())};

      const int generic =
          kernel.run(RowKernel::Generic, source.surface, destination.surface, info, parameters);
      const std::vector<std::uint8_t> expected = destination.Bytes();
      for (const RowKernel vector : vectorKernels) {
        destination.Restore(before);
        EXPECT_EQ(kernel.run(vector, source.surface, destination.surface, info, parameters), generic);
        ASSERT_EQ(destination.Bytes(), expected)
            << kernel.name << NameOf(vector) << ": " << width << " x "
            << height << " at (" << x << ", " << y << "), trial " << trial;
      }
    }
  }
}

// Writes pixel(x, y) to every pixel of a 256 x 256 plane.
template <class F>
void Paint(RandomPlane& plane, F pixel) {
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const std::uint32_t p = pixel(x, y);
      std::memcpy(plane.surface.pixels + y * plane.surface.pitch + 4 * x, &p, 4);
    }
  }
}

std::uint32_t PixelAt(const RandomPlane& plane, int x, int y) {
  std::uint32_t p;
  std::memcpy(&p, plane.surface.pixels + y * plane.surface.pitch + 4 * x, 4);
  return p;
}

// The scaled add forms each product of the multiplication table exactly: a
// channel c scaled by a level L, by an alpha A, or by MulTable[L][A], added
// onto 0, gives MulTable[factor][c], for every level, alpha and channel.
TEST(RowKernels, ScaledAddsTakeEveryProductOfTheMultiplicationTable) {
  BuildBlendTables();
  struct Scaling {
    const char* name;
    Runner run;
    bool byLevel;
    bool byAlpha;
  };
  const Scaling scalings[] = {
      {"level", &row_kernels_test::Run<AddLevelPixel, ST_XRGB8888, ST_XRGB8888>, true, false},
      {"alpha", &row_kernels_test::Run<AddPixel, ST_XRGB8888, ST_ARGB8888>, false, true},
      {"level and alpha", &row_kernels_test::Run<AddLevelPixel, ST_XRGB8888, ST_ARGB8888>, true, true},
  };
  RandomPlane source(ST_ARGB8888, 256, 256, 0);
  RandomPlane destination(ST_XRGB8888, 256, 256, 0);
  // Channel x in bytes 0 and 2, 255 - x in byte 1, alpha y.
  Paint(source, [](int x, int y) {
    return static_cast<std::uint32_t>(y << 24 | x << 16 | (255 - x) << 8 | x);
  });
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  for (const Scaling& scaling : scalings) {
    for (int level = 0; level < (scaling.byLevel ? 256 : 1); ++level) {
      for (const RowKernel kernel : VectorKernels()) {
        Paint(destination, [](int, int) { return 0u; });
        scaling.run(kernel, source.surface, destination.surface, info,
                    {0, static_cast<std::uint8_t>(level)});
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
          const unsigned alpha = scaling.byAlpha ? static_cast<unsigned>(y) : 255u;
          const unsigned factor = scaling.byLevel ? MulTable[level][alpha] : alpha;
          for (int x = 0; x < 256; ++x) {
            const std::uint32_t product = MulTable[factor][x];
            const std::uint32_t expected = product << 16 | MulTable[factor][255 - x] << 8 | product;
            wrong += PixelAt(destination, x, y) != expected ? 1 : 0;
          }
        }
        ASSERT_EQ(wrong, 0) << scaling.name << " " << level
                            << NameOf(kernel);
      }
    }
  }
}

// The blend of an alpha source onto an X plane, for every alpha, source
// channel and destination channel, gives the bytes of its generic instance.
TEST(RowKernels, AlphaOntoXGivesTheGenericBytesForEveryAlphaAndChannelPair) {
  BuildBlendTables();
  RandomPlane source(ST_ARGB8888, 256, 256, 0);
  RandomPlane destination(ST_XRGB8888, 256, 256, 0);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const Runner run = &row_kernels_test::Run<AlphaPixel, ST_XRGB8888, ST_ARGB8888>;
  // Destination channel y against source channel x, in the source's
  // pattern, so that the colours are equal where x == y; byte 3 of the
  // destination is set, which the blend clears but where they are equal.
  const auto onto = [](int, int y) {
    return static_cast<std::uint32_t>(0x5A000000u | y << 16 | (255 - y) << 8 | y);
  };
  for (int alpha = 0; alpha < 256; ++alpha) {
    Paint(source, [alpha](int x, int) {
      return static_cast<std::uint32_t>(alpha << 24 | x << 16 | (255 - x) << 8 | x);
    });
    Paint(destination, onto);
    run(RowKernel::Generic, source.surface, destination.surface, info, {});
    const std::vector<std::uint8_t> expected = destination.Bytes();
    for (const RowKernel kernel : VectorKernels()) {
      Paint(destination, onto);
      run(kernel, source.surface, destination.surface, info, {});
      ASSERT_EQ(destination.Bytes(), expected)
          << "alpha " << alpha << NameOf(kernel);
    }
  }
}

using EffectRunner = void (*)(RowKernel, CSurfaceInfo&, const RECT*, std::uint32_t);

struct EffectKernel {
  const char* name;
  SurfaceType type;
  EffectRunner run;
};

template <SurfaceType T>
using AddColour = ColourPixels<T, true>;
template <SurfaceType T>
using SubColour = ColourPixels<T, false>;

#define KV_EFFECT_KERNEL(Op, T) \
  { #Op " " #T, T, &EffectRowWorkerWith < Op, T> }
// The fill and the colour add and subtract over each layout: 16-bit words,
// 16-bit words with an alpha level, three bytes, four bytes with X or alpha.
const EffectKernel kEffectKernels[] = {
    KV_EFFECT_KERNEL(FillPixels, ST_ARGB8888),     KV_EFFECT_KERNEL(FillPixels, ST_XRGB8888),
    KV_EFFECT_KERNEL(FillPixels, ST_RGB565),       KV_EFFECT_KERNEL(FillPixels, ST_RGB888),
    KV_EFFECT_KERNEL(FillPixels, ST_RGB555_ALPHA), KV_EFFECT_KERNEL(AddColour, ST_ARGB8888),
    KV_EFFECT_KERNEL(AddColour, ST_XBGR8888),      KV_EFFECT_KERNEL(AddColour, ST_RGB565),
    KV_EFFECT_KERNEL(AddColour, ST_RGB555),        KV_EFFECT_KERNEL(AddColour, ST_BGR888),
    KV_EFFECT_KERNEL(AddColour, ST_RGB555_ALPHA),  KV_EFFECT_KERNEL(SubColour, ST_ARGB8888),
    KV_EFFECT_KERNEL(SubColour, ST_XRGB8888),      KV_EFFECT_KERNEL(SubColour, ST_RGB565_ALPHA),
    KV_EFFECT_KERNEL(SubColour, ST_RGB555),        KV_EFFECT_KERNEL(SubColour, ST_RGB888),
};
#undef KV_EFFECT_KERNEL

TEST(RowKernels, EachEffectGivesTheBytesOfItsGenericInstance) {
  std::mt19937 random(1214);
  for (const EffectKernel& kernel : kEffectKernels) {
    for (int trial = 0; trial < 60; ++trial) {
      const int width = 1 + static_cast<int>(random() % 70);
      const int height = 1 + static_cast<int>(random() % 4);
      RandomPlane plane(kernel.type, width, height, static_cast<int>(random() % 8) * 2);
      plane.Fill(random, 0, {0, 1, 1, 1, 1});
      const std::vector<std::uint8_t> before = plane.Bytes();
      // Rectangles inside the plane and across its edges.
      const int left = static_cast<int>(random() % (width + 4)) - 2;
      const int top = static_cast<int>(random() % (height + 2)) - 1;
      const RECT rect{left, top, left + 1 + static_cast<int>(random() % 72),
                      top + 1 + static_cast<int>(random() % 5)};
      // Operands with channels from 0 to 255, saturating or not.
      const std::uint32_t operand = random() & (trial % 2 == 0 ? 0xFFFFFFFFu : 0x3F3F3F3Fu);

      kernel.run(RowKernel::Generic, plane.surface, &rect, operand);
      const std::vector<std::uint8_t> expected = plane.Bytes();
      plane.Restore(before);
      kernel.run(RowKernel::Sse2, plane.surface, &rect, operand);
      ASSERT_EQ(plane.Bytes(), expected)
          << kernel.name << ": " << width << " x " << height << " plane, operand " << std::hex << operand
          << std::dec << ", trial " << trial;
    }
  }
}

}  // namespace
}  // namespace row_kernels_test
