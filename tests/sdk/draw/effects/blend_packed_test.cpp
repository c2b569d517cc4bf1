#include "sdk/draw/effects/blend_packed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace blend_packed_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// One lane of the blend from its definition: bit j of the smaller weight
// (k, or 256 - k above one half) takes floor(lane / 2^(8 - j)) of that
// operand; the other operand keeps itself minus the same terms of its own.
int LaneBlend(int a, int b, int k) {
  if (k == 0) {
    return a;
  }
  if (k == 128) {
    return a / 2 + b / 2;
  }
  const int small = k < 128 ? k : 256 - k;
  const int scaledOperand = k < 128 ? b : a;
  const int keptOperand = k < 128 ? a : b;
  int scaled = 0;
  int kept = keptOperand;
  for (int j = 0; j < 8; ++j) {
    if ((small >> j & 1) != 0) {
      scaled += scaledOperand >> (8 - j);
      kept -= keptOperand >> (8 - j);
    }
  }
  return scaled + kept;
}

std::uint32_t Lanes(int lane3, int lane2, int lane1, int lane0) {
  return static_cast<std::uint32_t>(lane3 << 24 | lane2 << 16 | lane1 << 8 | lane0);
}

TEST(BlendPacked, EveryWeightAndLanePairFollowsTheTerms) {
  for (int k = 0; k < 256; ++k) {
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        const int expected = LaneBlend(a, b, k);
        // The same pair in every lane.
        const std::uint32_t result =
            BlendPackedDispatch(static_cast<std::uint32_t>(a) * 0x01010101u,
                                static_cast<std::uint32_t>(b) * 0x01010101u, k);
        ASSERT_EQ(result, static_cast<std::uint32_t>(expected) * 0x01010101u)
            << "k " << k << " a " << a << " b " << b;
        // Within 1665/256 of the exact mix: 256 x |result - exact| <= 1665.
        ASSERT_LE(std::abs(256 * expected - (a * (256 - k) + b * k)), 1665)
            << "k " << k << " a " << a << " b " << b;
      }
    }
  }
}

TEST(BlendPacked, LanesNeverMeet) {
  std::mt19937 random(11);
  for (int n = 0; n < 200000; ++n) {
    const std::uint32_t a = random();
    const std::uint32_t b = random();
    const int k = static_cast<int>(random() & 255);
    const std::uint32_t result = BlendPackedDispatch(a, b, k);
    for (int lane = 0; lane < 4; ++lane) {
      const int shift = 8 * lane;
      ASSERT_EQ(
          static_cast<int>(result >> shift & 255),
          LaneBlend(static_cast<int>(a >> shift & 255), static_cast<int>(b >> shift & 255), k))
          << std::hex << a << " " << b << std::dec << " k " << k << " lane " << lane;
    }
    // The mirror weight with the operands exchanged gives the same word.
    if (k != 0) {
      ASSERT_EQ(BlendPackedDispatch(b, a, 256 - k), result) << "k " << k;
    }
  }
}

TEST(BlendPacked, WorkedWords) {
  const std::uint32_t zero = 0;
  const std::uint32_t full = 0xFFFFFFFF;
  struct Case {
    std::uint32_t a, b;
    int k;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {Lanes(0, 0, 0, 200), Lanes(0, 0, 0, 100), 64, Lanes(0, 0, 0, 175)},
      {Lanes(0, 0, 0, 255), zero, 100, Lanes(0, 0, 0, 158)},
      {zero, Lanes(0, 0, 0, 255), 100, Lanes(0, 0, 0, 97)},
      {Lanes(0, 255, 128, 0), Lanes(0, 0, 0, 255), 64, Lanes(0, 192, 96, 63)},
      {Lanes(0, 255, 128, 0), Lanes(0, 0, 0, 255), 128, Lanes(0, 127, 64, 127)},
      {Lanes(0, 255, 128, 0), Lanes(0, 0, 0, 255), 192, Lanes(0, 63, 32, 192)},
      {Lanes(0, 255, 0, 255), Lanes(255, 0, 255, 0), 127, Lanes(120, 135, 120, 135)},
      {Lanes(0, 255, 0, 255), Lanes(255, 0, 255, 0), 129, Lanes(135, 120, 135, 120)},
      {full, zero, 2, 0xFEFEFEFE},
      {zero, full, 2, 0x01010101},
      {full, full, 128, 0xFEFEFEFE},
      {0x01010101, 0x01010101, 128, zero},
      {0x12345678, 0x9ABCDEF0, 0, 0x12345678},
      {0x12345678, 0x9ABCDEF0, 1, 0x12345678},
      {0x12345678, 0x9ABCDEF0, 255, 0x9ABCDEF0},
      // A weight outside 0-255 counts by its lowest eight bits.
      {Lanes(0, 0, 0, 200), Lanes(0, 0, 0, 100), 256 + 64, Lanes(0, 0, 0, 175)},
      {0x12345678, 0x9ABCDEF0, -1, 0x9ABCDEF0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendPackedDispatch(c.a, c.b, c.k), c.expected)
        << std::hex << c.a << " " << c.b << std::dec << " k " << c.k;
  }
}

// 0 below and 255 in every lane of b: each lane shows what the weight gives a
// full lane, which never decreases as k grows.
TEST(BlendPacked, FullLaneOverZeroGrowsWithTheWeight) {
  const struct {
    int k, lane;
  } points[] = {{0, 0},     {1, 0},     {2, 1},     {3, 1},     {4, 3},     {100, 97},
                {126, 120}, {127, 120}, {128, 127}, {129, 135}, {130, 135}, {156, 158},
                {252, 252}, {253, 254}, {254, 254}, {255, 255}};
  for (const auto& point : points) {
    EXPECT_EQ(BlendPackedDispatch(0, 0xFFFFFFFF, point.k),
              static_cast<std::uint32_t>(point.lane) * 0x01010101u)
        << "k " << point.k;
  }
  std::uint32_t previous = 0;
  for (int k = 0; k < 256; ++k) {
    const std::uint32_t lanes = BlendPackedDispatch(0, 0xFFFFFFFF, k);
    EXPECT_GE(lanes & 255, previous) << "k " << k;
    previous = lanes & 255;
  }
}

// A pixel blended with itself stays, except at one half.
TEST(BlendPacked, PixelWithItselfStaysBelowAndAboveOneHalf) {
  std::mt19937 random(5);
  for (int k = 0; k < 256; ++k) {
    const std::uint32_t x = random();
    if (k == 128) {
      EXPECT_EQ(BlendPackedDispatch(x, x, k), 2 * PackedHalf(x));
    } else {
      EXPECT_EQ(BlendPackedDispatch(x, x, k), x) << "k " << k;
    }
  }
}

// The terms and scalings stand alone too.
static_assert(PackedShr<1>(0xFFFFFFFF) == 0x7F7F7F7F);
static_assert(PackedShr<7>(0x80FF017F) == 0x01010000);
static_assert(PackedScale<3>(0xFFFFFFFF) == 0x01010101);
static_assert(PackedScale<100>(0x000000FF) == 97);
static_assert(PackedScale<127>(0x000000FF) == 120);
static_assert(PackedScaleInv<100>(0x000000FF) == 158);
static_assert(PackedScaleInv<1>(0x12345678) == 0x12345678);

}  // namespace
}  // namespace blend_packed_test
