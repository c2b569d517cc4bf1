// Block counts of one-bit drawings against a count of every pixel, through
// the table rows and, where the processor has them, the SSE2 rows.
#include "sdk/draw/planes/ink_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tamskGameSDK3rd::testing {
namespace {

using Draw::InkRows;

// Counts each block pixel by pixel.
std::vector<std::uint8_t> CountEachPixel(const InkRows& ink, int scale) {
  const int blocksWide = ink.width / scale, blocksHigh = ink.height / scale;
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(blocksWide) * blocksHigh);
  for (int j = 0; j < blocksHigh; ++j) {
    for (int i = 0; i < blocksWide; ++i) {
      int ink_pixels = 0;
      for (int y = j * scale; y < (j + 1) * scale; ++y) {
        for (int x = i * scale; x < (i + 1) * scale; ++x) ink_pixels += ink.Row(y)[x / 8] >> (7 - x % 8) & 1;
      }
      counts[static_cast<std::size_t>(j) * blocksWide + i] = static_cast<std::uint8_t>(ink_pixels);
    }
  }
  return counts;
}

TEST(InkCount, EveryRowCountsEachBlocksInkPixels) {
  // Widths around the sixteen-byte groups and the eight-byte empty runs,
  // with blocks left over after the last whole byte; drawings that are
  // empty, full, random, and random with long empty runs.
  struct Case {
    int width, height;
    int density;  // in 256ths; 256 full
    bool emptyRuns;
  };
  const Case cases[] = {
      {8, 4, 128, false},    {36, 8, 256, false},  {130, 12, 128, false}, {131, 8, 64, true},
      {254, 16, 200, true},  {256, 4, 0, false},   {390, 20, 128, true},  {1954, 112, 100, true},
      {1030, 9, 256, true},  {522, 6, 128, false},
  };
  std::mt19937 random(47);
  for (const Case& c : cases) {
    // Rows a little wider than their pixels, with ink past the width and
    // past the last whole block, which must not be counted.
    const std::ptrdiff_t pitch = (c.width + 31) / 32 * 4 + 4;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(pitch) * c.height);
    for (std::size_t k = 0; k < bits.size(); ++k) {
      const bool runEmpty = c.emptyRuns && (k / 24) % 3 != 0;
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (!runEmpty && static_cast<int>(random() % 256) < c.density) byte |= 1 << bit;
      }
      bits[k] = byte;
    }
    const InkRows ink{bits.data(), pitch, c.width, c.height};
    for (int scale : {2, 4}) {
      SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << scale << "x");
      const std::vector<std::uint8_t> expected = CountEachPixel(ink, scale);
      std::vector<std::uint8_t> counts(expected.size() + 64, 0xEE);
      Draw::CountInkByTable(ink, scale, counts.data());
      EXPECT_EQ(std::vector<std::uint8_t>(counts.begin(), counts.begin() + expected.size()), expected);
      EXPECT_EQ(counts[expected.size()], 0xEE) << "written past the counts";
      std::fill(counts.begin(), counts.end(), 0xEE);
      if (!Draw::CountInkSse2(ink, scale, counts.data())) continue;
      EXPECT_EQ(std::vector<std::uint8_t>(counts.begin(), counts.begin() + expected.size()), expected) << "SSE2";
      EXPECT_EQ(counts[expected.size()], 0xEE) << "written past the counts, SSE2";
    }
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd::testing
