#include "game/render/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/render/pixel_ops.h"

namespace table {
namespace {

// Random pixels whose alphas are mostly 0, 255 or in between, in runs, so
// that groups of every kind (all clear, all opaque, mixed) occur.
std::vector<std::uint32_t> Pixels(std::mt19937& random, int count) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
  std::uint32_t alpha = 0;
  for (std::uint32_t& p : pixels) {
    if (random() % 5 == 0) {
      const std::uint32_t kind = random() % 3;
      alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
    }
    p = alpha << 24 | (random() & 0xFFFFFF);
  }
  return pixels;
}

// Every row length up to a few vectors, so that every tail is taken, each
// at every offset into the buffers.
TEST(PixelRows, OverRowGivesPixelOverOfEveryPixel) {
  std::mt19937 random(11);
  for (int count = 0; count <= 40; ++count) {
    for (int offset = 0; offset < 4; ++offset) {
      const std::vector<std::uint32_t> from = Pixels(random, count + offset);
      std::vector<std::uint32_t> to = Pixels(random, count + offset);
      std::vector<std::uint32_t> expected = to;
      for (int i = offset; i < count + offset; ++i) PixelOver(from[i], expected[i]);
      OverRow(from.data() + offset, to.data() + offset, count);
      ASSERT_EQ(to, expected) << count << " pixels from " << offset;
    }
  }
}

// Every alpha of the colour, over destinations of every alpha.
TEST(PixelRows, OverColourRowGivesPixelOverOfEveryPixelForEveryAlpha) {
  std::mt19937 random(12);
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
    const std::uint32_t colour = alpha << 24 | (random() & 0xFFFFFF);
    const int count = 1 + static_cast<int>(alpha % 23);
    std::vector<std::uint32_t> to = Pixels(random, count);
    std::vector<std::uint32_t> expected = to;
    for (std::uint32_t& p : expected) PixelOver(colour, p);
    OverColourRow(colour, to.data(), count);
    ASSERT_EQ(to, expected) << std::hex << colour;
  }
}

// Rows alike, partly alike and unlike: the copy always ends with the
// source's colours and byte 3 cleared, and leaves what lies past the row.
TEST(PixelRows, CopyColourRowClearsByteThreeWhateverTheDestinationHeld) {
  std::mt19937 random(13);
  for (int count = 0; count <= 70; count += 3) {
    const std::vector<std::uint32_t> from = Pixels(random, count);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
    for (int i = 0; i < count; ++i) expected[i] = from[i] & 0xFFFFFF;
    for (int alike : {0, count / 2, count}) {
      std::vector<std::uint32_t> to = Pixels(random, count + 1);
      to[static_cast<std::size_t>(count)] = 0xDEADBEEF;
      for (int i = 0; i < alike; ++i) to[i] = expected[i];
      CopyColourRow(from.data(), to.data(), count);
      ASSERT_EQ(to, expected) << count << " pixels, " << alike << " alike";
    }
  }
}

}  // namespace
}  // namespace table
