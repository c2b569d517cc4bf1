// The per-pixel alpha and constant-alpha blend workers, keyed or not,
// against the reference in the conformance harness; the shortcuts of the
// ARGB8888 composite against its general form; and what a command's factor
// and key do when it goes through CSurfaceInfo::Blt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/blt_blend_select.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "tests/sdk/draw/effects/blend_reference.h"
#include "tests/sdk/draw/effects/blt_conformance.h"

namespace blt_blend_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using namespace blt_conformance;

// The plain worker of XRGB8888 onto itself, which the route does not name:
// on every x86-64 processor the route runs the MMX arithmetic instead.
const BltRoute kPlainXRGB8888Blend = BltRoute::Make<BLT_BLEND>(
    ST_XRGB8888, ST_XRGB8888, &BltBlendXRGB8888, "BltBlendXRGB8888");

std::vector<const BltRoute*> RoutesUnderTest() {
  std::vector<const BltRoute*> routes;
  for (const BltRoute* route : RoutesOf({BLT_ALPHA, BLT_BLEND, BLT_BLEND_COLORKEY})) {
    if (route->worker != reinterpret_cast<void (*)()>(&BltBlendXRGB8888Select)) {
      routes.push_back(route);
    }
  }
  routes.push_back(&kPlainXRGB8888Blend);
  return routes;
}

class BlendWorkers : public testing::TestWithParam<const BltRoute*> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(BlendWorkers, MatchReferenceOnRandomPlanes) {
  const BltRoute& route = *GetParam();
  ExpectWorkerMatchesReference(
      route, [&route](const CommandValues& values, std::uint8_t* d, const std::uint8_t* s) {
        if (route.kind == BLT_ALPHA) {
          blend_reference::Alpha(route.destination, d, route.source, s);
        } else {
          blend_reference::Blend(route.destination, d, route.source, s, values.level);
        }
      });
}

INSTANTIATE_TEST_SUITE_P(All, BlendWorkers, testing::ValuesIn(RoutesUnderTest()), RouteName);

#if defined(__x86_64__)
// The route of XRGB8888 onto itself, which takes the MMX arithmetic on this
// processor: per channel floor(s x f / 256) + floor(d x (255 - f) / 256), byte
// 3 = 0 and no pixel skipped; its stretch reads before it steps.
TEST(MmxBlendRoute, MatchesReferenceOnRandomPlanes) {
  const BltRoute* route = nullptr;
  for (const BltRoute* candidate : RoutesOf({BLT_BLEND})) {
    if (candidate->destination == ST_XRGB8888 && candidate->source == ST_XRGB8888) {
      route = candidate;
    }
  }
  ASSERT_NE(route, nullptr);
  ExpectWorkerMatchesReference(
      *route,
      [](const CommandValues& values, std::uint8_t* d, const std::uint8_t* s) {
        const int f = values.level;
        for (int k = 0; k < 3; ++k) {
          d[k] = static_cast<std::uint8_t>(s[k] * f / 256 + d[k] * (255 - f) / 256);
        }
        d[3] = 0;
      },
      Stretch::kReadThenStep);
}
#endif

// A destination pixel whose colour bytes equal its source pixel's by
// position is skipped; one that has the source's colour channel by channel
// in the opposite byte order is blended. Rows of both, and of others, through
// the vector rows and the one-pixel steps alike.
std::vector<const BltRoute*> ByteFormatRoutes() {
  std::vector<const BltRoute*> routes;
  for (const BltRoute* route : RoutesUnderTest()) {
    if (BytesPerPixel(route->source) >= 3 && BytesPerPixel(route->destination) >= 3) {
      routes.push_back(route);
    }
  }
  return routes;
}

class ByteFormatBlendWorkers : public BlendWorkers {};

TEST_P(ByteFormatBlendWorkers, EqualColoursAreSkippedByPosition) {
  const BltRoute& route = *GetParam();
  const int sourceBytes = BytesPerPixel(route.source);
  const int destinationBytes = BytesPerPixel(route.destination);
  std::mt19937 random(static_cast<unsigned>(route.destination * 16 + route.source));
  for (int n = 0; n < 20; ++n) {
    const int width = 1 + static_cast<int>(random() % 40);
    std::vector<std::uint8_t> from(static_cast<std::size_t>(width) * sourceBytes);
    std::vector<std::uint8_t> onto(static_cast<std::size_t>(width) * destinationBytes);
    for (auto& byte : from) byte = static_cast<std::uint8_t>(random());
    for (auto& byte : onto) byte = static_cast<std::uint8_t>(random());
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* s = &from[static_cast<std::size_t>(i) * sourceBytes];
      std::uint8_t* d = &onto[static_cast<std::size_t>(i) * destinationBytes];
      switch (random() % 3) {
        case 0:
          std::memcpy(d, s, 3);
          break;  // equal by position
        case 1:
          d[0] = s[2], d[1] = s[1], d[2] = s[0];
          break;  // by channel, crossed
        default:
          break;
      }
    }
    std::vector<std::uint8_t> expected = onto;
    CommandValues values;
    values.level = static_cast<std::uint8_t>(random());
    values.key.bytes = {1, 2, 3, 4};  // no source pixel is likely to be the key
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* s = &from[static_cast<std::size_t>(i) * sourceBytes];
      std::uint8_t* d = &expected[static_cast<std::size_t>(i) * destinationBytes];
      if (route.kind == BLT_BLEND_COLORKEY &&
          std::memcmp(s, values.key.bytes.data(), KeyedBytes(route.source)) == 0) {
        continue;
      }
      if (route.kind == BLT_ALPHA) {
        blend_reference::Alpha(route.destination, d, route.source, s);
      } else {
        blend_reference::Blend(route.destination, d, route.source, s, values.level);
      }
    }
    const SIZE size{width, 1};
    CSurfaceInfo source;
    source.Init(from.data(), static_cast<int>(from.size()), &size,
                static_cast<SurfaceType>(route.source));
    CSurfaceInfo destination;
    destination.Init(onto.data(), static_cast<int>(onto.size()), &size,
                     static_cast<SurfaceType>(route.destination));
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    ASSERT_EQ(CallWorker(route, source, destination, values, info), 0);
    ASSERT_EQ(onto, expected) << "case " << n << " width " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(All, ByteFormatBlendWorkers, testing::ValuesIn(ByteFormatRoutes()),
                         RouteName);

// ---- The ARGB8888 composite's shortcuts. ----

struct Plane32 {
  Plane32(int width, int height, SurfaceType type) : width(width), memory(width * height * 4) {
    const SIZE size{width, height};
    surface.Init(memory.data(), width * 4, &size, type);
  }
  std::uint8_t* At(int i) { return memory.data() + 4 * i; }
  int width;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// The general form pixel by pixel, as the stretched walk draws it.
std::vector<std::uint8_t> GeneralForm(const Plane32& source, const Plane32& destination) {
  std::vector<std::uint8_t> result = destination.memory;
  for (std::size_t i = 0; i < result.size(); i += 4) {
    PixelAlpha<ST_ARGB8888, ST_ARGB8888>(&result[i], &source.memory[i]);
  }
  return result;
}

int DrawAlpha(Plane32& source, Plane32& destination) {
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  return destination.surface.Blt({BLT_ALPHA, &source.surface, &info, nullptr});
}

// Planes whose pixels come in runs of random length, each run with all
// sources opaque, all transparent, all destinations opaque, or anything: the
// vector rows meet every mix of shortcut and general groups.
TEST(AlphaCompositeRows, ShortcutsGiveTheGeneralForm) {
  BuildBlendTables();
  std::mt19937 random(3);
  for (int n = 0; n < 200; ++n) {
    const int width = 1 + static_cast<int>(random() % 70);
    Plane32 source(width, 3, ST_ARGB8888);
    Plane32 destination(width, 3, ST_ARGB8888);
    for (auto& byte : source.memory) byte = static_cast<std::uint8_t>(random());
    for (auto& byte : destination.memory) byte = static_cast<std::uint8_t>(random());
    for (int i = 0; i < width * 3;) {
      const int run = 1 + static_cast<int>(random() % 12);
      const unsigned shape = random() % 4;
      for (int j = i; j < i + run && j < width * 3; ++j) {
        if (shape == 0) source.At(j)[3] = 255;
        if (shape == 1) source.At(j)[3] = 0;
        if (shape == 2) destination.At(j)[3] = 255;
      }
      i += run;
    }
    const std::vector<std::uint8_t> expected = GeneralForm(source, destination);
    ASSERT_EQ(DrawAlpha(source, destination), 0);
    ASSERT_EQ(destination.memory, expected) << "case " << n << " width " << width;
  }
}

// Every pair of source and destination alphas, with random colours, through
// the vector rows and the division of the general form.
TEST(AlphaCompositeRows, EveryPairOfAlphasGivesTheGeneralForm) {
  BuildBlendTables();
  std::mt19937 random(4);
  Plane32 source(256, 256, ST_ABGR8888);
  Plane32 destination(256, 256, ST_ABGR8888);
  for (int i = 0; i < 65536; ++i) {
    for (int k = 0; k < 3; ++k) {
      source.At(i)[k] = static_cast<std::uint8_t>(random());
      destination.At(i)[k] = static_cast<std::uint8_t>(random());
    }
    source.At(i)[3] = static_cast<std::uint8_t>(i);
    destination.At(i)[3] = static_cast<std::uint8_t>(i >> 8);
  }
  std::vector<std::uint8_t> expected = destination.memory;
  for (int i = 0; i < 65536; ++i) {
    blend_reference::Alpha(ST_ABGR8888, &expected[4 * i], ST_ABGR8888, source.At(i));
  }
  ASSERT_EQ(DrawAlpha(source, destination), 0);
  EXPECT_EQ(destination.memory, expected);
}

// ---- Through CSurfaceInfo::Blt. ----

// Only the low byte of the pointed-to factor counts: 0x180 blends as 0x80.
TEST(BlendCommands, FactorIsTheLowByteOfTheParameter) {
  BuildBlendTables();
  for (const BltKind kind : {BLT_BLEND, BLT_BLEND_COLORKEY}) {
    std::vector<std::uint8_t> white(4, 0xFF);
    std::vector<std::uint8_t> black(4, 0);
    const SIZE size{1, 1};
    CSurfaceInfo source;
    source.Init(white.data(), 4, &size, ST_ARGB8888);
    source.colorKey = 0x00123456;
    CSurfaceInfo destination;
    destination.Init(black.data(), 4, &size, ST_RGB888);
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    const std::int32_t factor = 0x180;
    EXPECT_EQ(destination.Blt({kind, &source, &info, &factor}), 0);
    EXPECT_EQ(black, (std::vector<std::uint8_t>{128, 128, 128, 0})) << "kind " << kind;
  }
}

// What the colour key leaves alone, per source format: the colour word of a
// 16-bit source whatever its level, three bytes whatever the alpha, all four
// bytes of an X source.
TEST(BlendCommands, KeyedPixelsStayWhateverTheFactor) {
  BuildBlendTables();
  struct Case {
    SurfaceType destination, source;
    std::uint32_t colorKey;
    std::vector<std::uint8_t> from, onto, expected;
  };
  const Case cases[] = {
      // RGB565: the key stays; another pixel takes the source at 0xFF.
      {ST_RGB565,
       ST_RGB565,
       0x00FF0000,
       {0x00, 0xF8, 0x34, 0x12},
       {0x11, 0x11, 0x22, 0x22},
       {0x11, 0x11, 0x34, 0x12}},
      // RGB555: a source with bit 15 set is never the key, whose bit 15 is 0.
      {ST_RGB555,
       ST_RGB555,
       0x00FF0000,
       {0x00, 0xFC, 0x00, 0x7C},
       {0x11, 0x11, 0x22, 0x22},
       {0x00, 0x7C, 0x22, 0x22}},
      // From RGB565 with alpha: the key's colour is skipped whatever the level.
      {ST_RGB565,
       ST_RGB565_ALPHA,
       0x00FF0000,
       {0x00, 0xF8, 3, 0, 0x00, 0xF8, 15, 0},
       {0x11, 0x11, 0x22, 0x22},
       {0x11, 0x11, 0x22, 0x22}},
      // XRGB8888: the key's colour with byte 3 = 0x80 is blended.
      {ST_XRGB8888,
       ST_XRGB8888,
       0x00123456,
       {0x56, 0x34, 0x12, 0x80, 0x56, 0x34, 0x12, 0},
       {1, 2, 3, 4, 1, 2, 3, 4},
       {0x56, 0x34, 0x12, 0, 1, 2, 3, 4}},
      // ARGB8888 from XRGB8888: byte 3 = 1 is blended, 0 is the key.
      {ST_ARGB8888,
       ST_XRGB8888,
       0x00123456,
       {0x56, 0x34, 0x12, 1, 0x56, 0x34, 0x12, 0},
       {1, 2, 3, 4, 1, 2, 3, 4},
       {0x56, 0x34, 0x12, 255, 1, 2, 3, 4}},
      // RGB888 from ARGB8888: the key's colour is skipped whatever its alpha.
      {ST_RGB888, ST_ARGB8888, 0x00123456, {0x56, 0x34, 0x12, 0xFF}, {1, 2, 3}, {1, 2, 3}},
      // ARGB8888 onto itself: a skipped pixel keeps its alpha.
      {ST_ARGB8888,
       ST_ARGB8888,
       0x00123456,
       {0x56, 0x34, 0x12, 0xFF, 9, 9, 9, 0xFF},
       {1, 2, 3, 4, 1, 2, 3, 4},
       {1, 2, 3, 4, 9, 9, 9, 255}},
      // RGB565 with alpha onto itself: the level never changes, blended or not.
      {ST_RGB565_ALPHA,
       ST_RGB565_ALPHA,
       0x00FF0000,
       {0x00, 0xF8, 15, 0, 0x34, 0x12, 15, 0},
       {0x11, 0x11, 7, 9, 0x11, 0x11, 7, 9},
       {0x11, 0x11, 7, 9, 0x13, 0x0A, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.destination << " from " << c.source);
    const int sourceBytes = BytesPerPixel(c.source);
    const int destinationBytes = BytesPerPixel(c.destination);
    std::vector<std::uint8_t> from = c.from;
    std::vector<std::uint8_t> onto = c.onto;
    const int width = static_cast<int>(from.size()) / sourceBytes;
    ASSERT_EQ(static_cast<int>(onto.size()), width * destinationBytes);
    const SIZE size{width, 1};
    CSurfaceInfo source;
    source.Init(from.data(), static_cast<int>(from.size()), &size, c.source);
    source.colorKey = c.colorKey;
    CSurfaceInfo destination;
    destination.Init(onto.data(), static_cast<int>(onto.size()), &size, c.destination);
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    const std::int32_t factor = 0xFF;
    EXPECT_EQ(destination.Blt({BLT_BLEND_COLORKEY, &source, &info, &factor}), 0);
    EXPECT_EQ(onto, c.expected);
  }
}

// The level subtract of an ABGR8888 source from an XBGR8888 plane: the
// source alpha scaled by the level scales the colour subtracted, and byte 3
// becomes 0 on every pixel drawn.
TEST(BlendCommands, LevelSubtractFromAlphaSourceZeroesByte3) {
  BuildBlendTables();
  struct Case {
    const char* what;
    std::int32_t level;
    std::vector<std::uint8_t> from, onto, expected;
  };
  const Case cases[] = {
      {"level 0 subtracts nothing", 0, {200, 100, 50, 255}, {120, 30, 10, 0x77}, {120, 30, 10, 0}},
      {"level 128 of alpha 255 subtracts half", 128, {100, 100, 0, 255}, {120, 30, 9, 0x77},
       {70, 0, 9, 0}},
      {"alpha 0 subtracts nothing", 255, {200, 200, 200, 0}, {120, 30, 10, 0x77},
       {120, 30, 10, 0}},
      {"red lowers red alone", 255, {200, 0, 0, 255}, {250, 250, 250, 0x77}, {50, 250, 250, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> from = c.from;
    std::vector<std::uint8_t> onto = c.onto;
    const SIZE size{1, 1};
    CSurfaceInfo source;
    source.Init(from.data(), 4, &size, ST_ABGR8888);
    CSurfaceInfo destination;
    destination.Init(onto.data(), 4, &size, ST_XBGR8888);
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    EXPECT_EQ(destination.Blt({BLT_SUB_LEVEL, &source, &info, &c.level}), 0);
    EXPECT_EQ(onto, c.expected);
  }
}

}  // namespace
}  // namespace blt_blend_workers_test
