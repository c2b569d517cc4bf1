#include "game/render/pixel_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/render/render_tables.h"

namespace table {
namespace {

std::uint32_t Channel(std::uint32_t pixel, int channel) { return pixel >> (8 * channel) & 0xFF; }

TEST(PixelOver, TransparentKeepsOpaqueReplacesAndHalfBlendsToOpaque) {
  struct Case {
    std::uint32_t src, dst, expected;
  };
  const Case cases[] = {
      {0x00FFFFFF, 0x12345678, 0x12345678},  // alpha 0: bit for bit unchanged
      {0xFF102030, 0x00ABCDEF, 0xFF102030},  // alpha 255: the source, alpha included
      // alpha 128: (s x 128 + d x 128) / 256 per channel, opaque.
      {0x80FF8000, 0x00000080, 0xFF7F4040},
      {0x80203040, 0x80607080, 0xFF405060},
      {0x01FFFFFF, 0xFF000000, 0xFF000000},  // alpha 1: 255 x 1 / 256 truncates to 0
  };
  for (const Case& c : cases) {
    std::uint32_t dst = c.dst;
    PixelOver(c.src, dst);
    EXPECT_EQ(dst, c.expected) << std::hex << c.src << " over " << c.dst;
  }
}

TEST(MixPixels, OpaqueHalvesGiveTheRemainderToBAndTransparentSidesGiveWayToTheOther) {
  struct Case {
    std::uint32_t a, b, wB, wA, expected;
  };
  const Case cases[] = {
      // (127 x A + 129 x B) / 256 per channel: 0 and 255 give 128, 255 and 0 give 126.
      {0xFF0000FF, 0xFFFF0000, 128, 128, 0xFF80007E},
      {0xFF00FF00, 0xFF000000, 128, 128, 0xFF007E00},
      // One side fully transparent: the other side's colour at half its alpha.
      {0x00FFFFFF, 0xFF123456, 128, 128, 0x7F123456},
      {0xFF123456, 0x00FFFFFF, 128, 128, 0x7F123456},
      // Weight 0 for B: A as it is.
      {0xC8102030, 0xFFFFFFFF, 0, 256, 0xC8102030},
      // Faint sides: a result alpha below 32 keeps a colour between the inputs
      // (the example: dark blue, never yellow-white).
      {0x320000FF, 0x1E000000, 250, 6, 0x1E000015},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixPixels(c.a, c.b, c.wB, c.wA), c.expected)
        << std::hex << c.a << " " << c.b << std::dec << " " << c.wB;
  }
}

// Every channel of a mix lies between the inputs' channels, and so does the
// alpha, for every pair of alphas and every weight: the weights never turn
// negative or overflow.
TEST(MixPixels, EveryChannelLiesBetweenItsInputsForEveryAlphaPairAndWeight) {
  for (std::uint32_t alphaA = 0; alphaA < 256; ++alphaA) {
    for (std::uint32_t alphaB = 0; alphaB < 256; ++alphaB) {
      // Extreme channels both ways and a middle pair.
      const std::uint32_t a = alphaA << 24 | 0x0000FF40;
      const std::uint32_t b = alphaB << 24 | 0x00FF0080;
      for (std::uint32_t wB = 0; wB <= 256; ++wB) {
        const std::uint32_t mixed = MixPixels(a, b, wB, 256 - wB);
        for (int channel = 0; channel < 4; ++channel) {
          const std::uint32_t lo = std::min(Channel(a, channel), Channel(b, channel));
          const std::uint32_t hi = std::max(Channel(a, channel), Channel(b, channel));
          const std::uint32_t got = Channel(mixed, channel);
          if (got < lo || got > hi) {
            FAIL() << "alphas " << alphaA << ", " << alphaB << " weight " << wB << " channel " << channel
                   << ": " << got << " outside " << lo << ".." << hi;
          }
        }
      }
    }
  }
}

TEST(ShadeTable, RowZeroIsTheIdentityAndRow255DarkensByAFifth) {
  const ShadeTable& shade = GetShadeTable();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(shade[0][i], i);
  EXPECT_EQ(shade[255][255], 255 - 50 * 255 * 255 / 65536);
  EXPECT_EQ(shade[255][255], 206);
  EXPECT_EQ(shade[128][100], 100 - 50 * 128 * 100 / 65536);
}

TEST(RotationTable, QuarterTurnsAreExactAndTheRestIsFloored) {
  struct Case {
    int angle, cos, sin;
  };
  const Case cases[] = {
      {0, 65536, 0},         {256, 0, 65536},        {512, -65536, 0},
      {768, 0, -65536},      {1024 + 256, 0, 65536}, {128, 46340, 46340},  // floor(46340.95)
      {640, -46341, -46341},                                               // floor(-46340.95)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotationAt(c.angle).cos, c.cos) << c.angle;
    EXPECT_EQ(RotationAt(c.angle).sin, c.sin) << c.angle;
  }
}

}  // namespace
}  // namespace table
