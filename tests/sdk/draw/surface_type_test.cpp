/*
 * Checks, by type number, the bytes per pixel, the bit depth and the alpha partner, including the
 * out-of-range types -1 and 14. Also checks that the RGB565 and RGB555 packers keep only the top
 * bits of each channel.
 */
#include "sdk/draw/surface_type.h"

#include <gtest/gtest.h>

namespace surface_type_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

TEST(SurfaceType, SizesDepthsAndAlphaPartners) {
  struct Row {
    int type;
    int bytes;
    int depth;
    int partner;
  };
  // Types 10 and 11 take 4 bytes yet report a depth of 16. Types -1, 0, 1, 9 and 14 have no size
  // or depth and are their own partner.
  const Row rows[] = {
      {-1, 0, 0, -1}, {0, 0, 0, 0},    {1, 0, 0, 1},     {2, 1, 8, 11},    {3, 2, 16, 10},
      {4, 2, 16, 11}, {5, 3, 24, 12},  {6, 3, 24, 13},   {7, 4, 32, 12},   {8, 4, 32, 13},
      {9, 0, 0, 9},   {10, 4, 16, 10}, {11, 4, 16, 11},  {12, 4, 32, 12},  {13, 4, 32, 13},
      {14, 0, 0, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(BytesPerPixel(row.type), row.bytes);
    EXPECT_EQ(BitDepth(row.type), row.depth);
    EXPECT_EQ(GetAlphaSurfaceType(row.type), row.partner);
  }
}

TEST(SurfaceType, PacksColoursKeepingTheTopBits) {
  EXPECT_EQ(PackRGB565(255, 255, 255), 0xFFFFu);
  EXPECT_EQ(PackRGB555(255, 255, 255), 0x7FFFu);
  // Low bits are dropped, never rounded: 0x17 -> 2, 0x2E -> 11 (565) / 5 (555).
  EXPECT_EQ(PackRGB565(0xC5, 0x2E, 0x17), (24u << 11) | (11u << 5) | 2u);
  EXPECT_EQ(PackRGB555(0xC5, 0x2E, 0x17), (24u << 10) | (5u << 5) | 2u);
}

}  // namespace
}  // namespace surface_type_test
