// The walk of the worker frame, seen through the copy workers: which source
// columns a stretch reads, and the paired form of 16-bit rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace blt_frame_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

struct Row {
  Row(SurfaceType type, int width, int bytes) : memory(static_cast<std::size_t>(width) * bytes, 0) {
    const SIZE size{width, 1};
    surface.Init(memory.data(), width * bytes, &size, type);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// Source pixel i of an XRGB8888 row holds i + 1; answers the source column
// each destination pixel holds (-1 where nothing was drawn).
std::vector<int> DrawnColumns(int sourceWidth, int drawnWidth, int x, int destinationWidth) {
  Row source(ST_XRGB8888, sourceWidth, 4);
  for (int i = 0; i < sourceWidth; ++i) {
    source.memory[4 * i] = static_cast<std::uint8_t>(i + 1);
  }
  Row destination(ST_XRGB8888, destinationWidth, 4);
  const POINT point{x, 0};
  const SIZE size{drawnWidth, 1};
  const BltInfo info{&point, &size, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(destination.surface.Blt({BLT_COPY, &source.surface, &info, nullptr}), 0);
  std::vector<int> columns;
  for (int i = 0; i < destinationWidth; ++i) {
    columns.push_back(destination.memory[4 * i] - 1);
  }
  return columns;
}

TEST(BltFrame, StretchReadsTheColumnsOfTheStepping) {
  struct Case {
    int sourceWidth, drawnWidth, x, destinationWidth;
    std::vector<int> columns;
  };
  std::vector<int> doubled;
  for (int i = 0; i < 20; ++i) {
    doubled.push_back(i / 2);
  }
  const Case cases[] = {
      {3, 4, 0, 4, {0, 1, 2, 2}},
      {10, 20, 0, 20, doubled},
      {15, 10, 0, 10, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13}},
      {20, 10, 0, 10, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
      {2, 5, 0, 5, {0, 0, 1, 1, 1}},
      {3, 7, 0, 7, {0, 0, 1, 1, 2, 2, 2}},
      {7, 3, 0, 3, {0, 2, 4}},
      {7, 4, 0, 4, {0, 2, 4, 5}},
      // Clipped on the left: the visible part reads what the whole stretch reads.
      {3, 7, -3, 4, {1, 2, 2, 2}},
      {3, 7, -5, 2, {2, 2}},
      {15, 10, -5, 5, {7, 9, 10, 12, 13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnColumns(c.sourceWidth, c.drawnWidth, c.x, c.destinationWidth), c.columns)
        << c.sourceWidth << " drawn " << c.drawnWidth << " at " << c.x;
  }
}

// The paired 16-bit copy gives what copying one pixel at a time gives, for
// every start parity and width, and writes nothing outside the row.
TEST(BltFrame, PairedSixteenBitCopyEqualsSinglePixels) {
  for (const SurfaceType type : {ST_RGB565, ST_RGB555}) {
    for (int left = 0; left < 4; ++left) {
      for (int width = 1; width <= 20; ++width) {
        Row source(type, 24, 2);
        for (std::size_t i = 0; i < source.memory.size(); ++i) {
          source.memory[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        Row destination(type, 26, 2);
        std::vector<std::uint8_t> expected = destination.memory;
        for (int i = 0; i < width; ++i) {
          std::memcpy(&expected[2 * (left + i)], &source.memory[2 * (1 + i)], 2);
        }
        const POINT point{left, 0};
        const RECT part{1, 0, 1 + width, 1};
        const BltInfo info{&point, nullptr, &part, nullptr, BP_LEFT_TOP};
        EXPECT_EQ(destination.surface.Blt({BLT_COPY, &source.surface, &info, nullptr}), 0);
        EXPECT_EQ(destination.memory, expected) << type << " at " << left << " width " << width;
      }
    }
  }
}

}  // namespace
}  // namespace blt_frame_test
