/*
 * Checks the MMX constant-alpha blend of XRGB8888 onto XRGB8888 against values worked by hand.
 * Each channel is floor(s x a / 256) + floor(d x (255 - a) / 256), with byte 3 written as 0. A
 * stretch reads the source pixel before stepping. A placement that shows nothing returns 1 and
 * leaves the destination unchanged. Each test builds Plane surfaces whose pixel vectors hold the
 * memory the surfaces point at.
 */
#include "sdk/draw/effects/blt_blend_xrgb8888_mmx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace blt_blend_xrgb8888_mmx_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// An ST_XRGB8888 surface over its own memory, every pixel `fill`.
struct Plane {
  Plane(int width, int height, std::uint32_t fill) : memory(width * height, fill) {
    const SIZE size{width, height};
    // The surface points into memory, which is sized before Init. The pitch is width x 4 bytes.
    surface.Init(reinterpret_cast<std::uint8_t*>(memory.data()), width * 4, &size, ST_XRGB8888);
  }
  std::vector<std::uint32_t> memory;
  CSurfaceInfo surface;
};

TEST(BltBlendXRGB8888MMX, TruncatesBothProducts) {
  struct Case {
    std::uint32_t source;
    std::uint32_t destination;
    std::uint8_t alpha;
    std::uint32_t expected;
  };
  // Even alpha 0 keeps only 255 x 255 / 256 = 254 of a white destination. In the last case, blue
  // is 48 x 64 / 256 + 64 x 191 / 256 = 12 + 47 = 0x3B.
  const Case cases[] = {
      {0x00FFFFFF, 0xFFFFFFFF, 128, 0x00FDFDFD},  // 127 + 126: one step darker than white
      {0x00FFFFFF, 0xAA000000, 255, 0x00FEFEFE},  // 254, and byte 3 becomes 0
      {0x00FFFFFF, 0x00FFFFFF, 0, 0x00FEFEFE},
      {0x00102030, 0x00C08040, 64, 0x0093673B},  // 16*64>>8 + 192*191>>8 = 4 + 143 ...
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    Plane source(3, 2, c.source);
    Plane destination(3, 2, c.destination);
    // No placement or size is given here, and the planes are equal, so the test expects every
    // destination pixel to be drawn.
    const BltInfo info{};
    EXPECT_EQ(BltBlendXRGB8888MMX(source.surface, destination.surface, c.alpha, info), 0);
    for (std::uint32_t pixel : destination.memory) {
      EXPECT_EQ(pixel, c.expected) << std::hex << pixel;
    }
  }
}

// Every alpha over random pixels, channel by channel.
TEST(BltBlendXRGB8888MMX, EveryAlphaKeepsChannelsApart) {
  std::mt19937 random(7);
  for (int alpha = 0; alpha < 256; ++alpha) {
    Plane source(64, 1, 0);
    Plane destination(64, 1, 0);
    for (int i = 0; i < 64; ++i) {
      source.memory[i] = static_cast<std::uint32_t>(random());
      destination.memory[i] = static_cast<std::uint32_t>(random());
    }
    const std::vector<std::uint32_t> before = destination.memory;
    const BltInfo info{};
    ASSERT_EQ(BltBlendXRGB8888MMX(source.surface, destination.surface,
                                  static_cast<std::uint8_t>(alpha), info),
              0);
    for (int i = 0; i < 64; ++i) {
      std::uint32_t expected = 0;
      // Only the three colour bytes are built, so byte 3 of expected stays 0, as the worker leaves
      // it.
      for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = source.memory[i] >> shift & 0xFF;
        const unsigned d = before[i] >> shift & 0xFF;
        expected |= (s * alpha / 256 + d * (255 - alpha) / 256) << shift;
      }
      ASSERT_EQ(destination.memory[i], expected) << "alpha " << alpha << " pixel " << i;
    }
  }
}

// The stretch takes the current source pixel before it steps, so it lags
// the other workers by one carry: 0, 0, 0, 1, 1, 2, 2, 3 for 4 -> 8 across
// and 0, 0, 0, 1 for 2 -> 4 down.
TEST(BltBlendXRGB8888MMX, StretchReadsBeforeStepping) {
  Plane source(4, 2, 0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      source.memory[y * 4 + x] = static_cast<std::uint32_t>(y * 16 + x);
    }
  }
  // The destination is larger than the 8 x 4 area drawn, so column 8 and row 4 show that nothing
  // beyond that area is written.
  Plane destination(10, 5, 0xFFFFFFFF);
  const SIZE drawn{8, 4};
  const BltInfo info{nullptr, &drawn, nullptr, nullptr, BP_LEFT_TOP};
  ASSERT_EQ(BltBlendXRGB8888MMX(source.surface, destination.surface, 255, info), 0);
  const int columns[] = {0, 0, 0, 1, 1, 2, 2, 3};
  const int rows[] = {0, 0, 0, 1};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Alpha 255 keeps s x 255 >> 8 of the source and 0 of the white.
      const std::uint32_t value = static_cast<std::uint32_t>(rows[y] * 16 + columns[x]);
      // Every source value is below 32, so value x 255 >> 8 is value - 1 for any nonzero value and
      // 0 for 0. For example, 17 gives 16.
      EXPECT_EQ(destination.memory[y * 10 + x], value * 255 >> 8) << x << "," << y;
    }
    EXPECT_EQ(destination.memory[y * 10 + 8], 0xFFFFFFFFu);
  }
  EXPECT_EQ(destination.memory[4 * 10], 0xFFFFFFFFu);
}

TEST(BltBlendXRGB8888MMX, NothingVisibleLeavesTheDestination) {
  Plane source(4, 4, 0x00FFFFFF);
  Plane destination(4, 4, 0x12345678);
  const POINT far{10, 0};
  // Placed at x = 10, the source lies entirely beyond the 4-wide destination.
  const BltInfo info{&far, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(BltBlendXRGB8888MMX(source.surface, destination.surface, 128, info), 1);
  EXPECT_EQ(destination.memory, std::vector<std::uint32_t>(16, 0x12345678));
}

}  // namespace
}  // namespace blt_blend_xrgb8888_mmx_test
