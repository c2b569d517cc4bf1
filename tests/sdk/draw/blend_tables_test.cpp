/*
 * Checks the lookup tables filled by BuildBlendTables and BuildPaletteIndexTable, using fixed
 * values and plain recomputations. The fixture builds the blend tables once for its suite, so its
 * tests share MulTable, InvMulTable and the two level tables and only read them. The palette tests
 * fill the global PaletteIndexTable themselves, so each build replaces what an earlier test left
 * there.
 */
#include "sdk/draw/blend_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace blend_tables_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

class BlendTables : public testing::Test {
 protected:
  // Runs once before the fixture's first test rather than before each test, because nothing in
  // these tests modifies the tables.
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_F(BlendTables, MultiplyTables) {
  EXPECT_EQ(MulTable[128][255], 128);
  // With MulTable's 128, the two weights of a full channel add up to exactly 255.
  EXPECT_EQ(InvMulTable[128][255], 127);
  EXPECT_EQ(MulTable[3][100], 1);  // 300 / 255 rounds down
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(MulTable[255][c], c);
    EXPECT_EQ(MulTable[0][c], 0);
    EXPECT_EQ(InvMulTable[0][c], c);
    EXPECT_EQ(InvMulTable[255][c], 0);
  }
  // A blend never overflows a byte.
  for (int a = 0; a < 256; ++a) {
    EXPECT_LE(MulTable[a][255] + InvMulTable[a][255], 255) << a;
  }
}

TEST_F(BlendTables, LevelTable565) {
  EXPECT_EQ(LevelTable565[15][0xFFFF], 0xFFFF);
  // 31 x 8 / 15 = 16, 63 x 8 / 15 = 33.
  EXPECT_EQ(LevelTable565[8][0xFFFF], (16 << 11) | (33 << 5) | 16);
  // Channels scale independently: red 17, green 40, blue 3 at level 5.
  EXPECT_EQ(LevelTable565[5][(17 << 11) | (40 << 5) | 3], (5 << 11) | (13 << 5) | 1);
  // ASSERT stops at the first bad pixel instead of reporting tens of thousands of failures.
  for (int p = 0; p < 65536; ++p) {
    ASSERT_EQ(LevelTable565[15][p], p);
    ASSERT_EQ(LevelTable565[0][p], 0);
  }
}

TEST_F(BlendTables, LevelTable555IgnoresBit15) {
  EXPECT_EQ(LevelTable555[8][0x7FFF], (16 << 10) | (16 << 5) | 16);
  // Each channel is truncated on its own: red 17 x 5 / 15 = 5, green 20 x 5 / 15 = 6, blue 3 x 5 /
  // 15 = 1.
  EXPECT_EQ(LevelTable555[5][(17 << 10) | (20 << 5) | 3], (5 << 10) | (6 << 5) | 1);
  for (int level = 0; level < 16; ++level) {
    for (int p = 0; p < 0x8000; ++p) {
      // Setting bit 15 on the input never changes the output, and no output ever has bit 15 set.
      ASSERT_EQ(LevelTable555[level][p | 0x8000], LevelTable555[level][p]);
      ASSERT_EQ(LevelTable555[level][p] & 0x8000, 0);
    }
  }
  for (int p = 0; p < 0x8000; ++p) {
    ASSERT_EQ(LevelTable555[15][p], p);
  }
}

TEST(PaletteIndexTable, NearestEntryWithTiesToTheLowerIndex) {
  std::vector<PALETTEENTRY> palette(8, PALETTEENTRY{0, 0, 0, 0});
  palette[3] = PALETTEENTRY{255, 255, 255, 0};
  palette[7] = PALETTEENTRY{255, 255, 255, 0};
  palette[5] = PALETTEENTRY{200, 0, 0, 0};
  BuildPaletteIndexTable(palette);
  EXPECT_EQ(PaletteIndexTable[0x7FFF], 3);  // white: 3 and 7 tie
  EXPECT_EQ(PaletteIndexTable[0], 0);       // black: 0, 1, 2, 4, 6 tie
  EXPECT_EQ(PaletteIndexTable[25 << 10], 5);  // (200, 0, 0)
  // (128, 0, 0): 5 is 72 away, black 128.
  EXPECT_EQ(PaletteIndexTable[16 << 10], 5);

  // No entries leave the table as it was.
  BuildPaletteIndexTable({});
  // Still 3 from the previous build.
  EXPECT_EQ(PaletteIndexTable[0x7FFF], 3);
}

// A full palette of coarse colours (so that many colours tie) against a
// plain search of every entry for every colour.
TEST(PaletteIndexTable, MatchesAPlainSearch) {
  // The fixed seed makes the palette, and so any failure, repeatable.
  std::mt19937 random(32768);
  std::vector<PALETTEENTRY> palette(256);
  for (PALETTEENTRY& e : palette) {
    // Each channel is one of 0, 60, 120, 180 or 240.
    e = PALETTEENTRY{static_cast<std::uint8_t>(random() % 5 * 60),
                     static_cast<std::uint8_t>(random() % 5 * 60),
                     static_cast<std::uint8_t>(random() % 5 * 60), 0};
  }
  BuildPaletteIndexTable(palette);
  for (int colour = 0; colour < 32768; ++colour) {
    // The colour index is 5:5:5 with red in the top bits, and each channel is scaled to 0..248 by
    // multiplying by 8.
    const int r = (colour >> 10) * 8;
    const int g = (colour >> 5 & 31) * 8;
    const int b = (colour & 31) * 8;
    int best = 0;
    for (int i = 1; i < 256; ++i) {
      auto distance = [&](int k) {
        return std::abs(r - palette[k].peRed) + std::abs(g - palette[k].peGreen) +
               std::abs(b - palette[k].peBlue);
      };
      // The distance is the sum of absolute channel differences. The strict comparison keeps the
      // lowest index among ties, which is the same rule the previous test checks.
      if (distance(i) < distance(best)) {
        best = i;
      }
    }
    ASSERT_EQ(PaletteIndexTable[colour], best) << colour;
  }
}

}  // namespace
}  // namespace blend_tables_test
