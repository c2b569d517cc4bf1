// The saturating add and subtract operations against a channel-by-channel
// reference written from their definition, on scalars and on vector lanes.
#include "sdk/draw/effects/pixel_add_sub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

namespace pixel_add_sub_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));

// A channel of a packed pixel: the bit position of its lowest bit and its width in bits.
struct Field {
  int shift;
  int bits;
};

// Adds or subtracts each field on its own with min/max; `rest` is what the
// bits outside the fields become.
std::uint32_t Reference(std::uint32_t d, std::uint32_t s, const Field* fields, int count,
                        bool add, std::uint32_t rest) {
  // Starting from `rest` only works because every caller passes a value with zeros in all field
  // bits; a set bit there would be ORed into that channel's result.
  std::uint32_t out = rest;
  for (int i = 0; i < count; ++i) {
    // The channel's largest value, 31 for 5 bits, 63 for 6 and 255 for 8, which also serves as the
    // mask that isolates the field after the shift.
    const int max = (1 << fields[i].bits) - 1;
    const int a = static_cast<int>(d >> fields[i].shift) & max;
    const int b = static_cast<int>(s >> fields[i].shift) & max;
    // For a 5-bit field, 20 + 19 = 39 clamps to 31 and 11 - 19 = -8 clamps to 0, so no carry or
    // borrow can reach the neighbouring field.
    const int v = add ? std::min(a + b, max) : std::max(a - b, 0);
    out |= static_cast<std::uint32_t>(v) << fields[i].shift;
  }
  return out;
}

// Fields run from highest to lowest: 565 covers all sixteen bits, 555 leaves bit 15 outside, and
// kBytes3 leaves the top byte outside.
constexpr Field k565[] = {{11, 5}, {5, 6}, {0, 5}};
constexpr Field k555[] = {{10, 5}, {5, 5}, {0, 5}};
constexpr Field kBytes3[] = {{16, 8}, {8, 8}, {0, 8}};

TEST(PixelAddSub, WordsMatchTheChannelReference) {
  // A fixed seed draws the same operands on every run, so a pair printed by a failing assertion
  // can be replayed.
  std::mt19937 random(7);
  for (int i = 0; i < 400000; ++i) {
    const std::uint32_t d = random();
    const std::uint32_t s = random();
    const std::uint32_t d16 = d & 0xFFFF;
    const std::uint32_t s16 = s & 0xFFFF;
    // For RGB555 the expected bit 15 is the XOR of both inputs' bit 15: 0x8000 with 0x0000 gives
    // 0x8000, and 0x8000 with 0x8000 gives 0.
    const std::uint32_t bit15 = (d16 ^ s16) & 0x8000;
    ASSERT_EQ(AddRGB565(d16, s16), Reference(d16, s16, k565, 3, true, 0)) << d16 << " " << s16;
    ASSERT_EQ(SubRGB565(d16, s16), Reference(d16, s16, k565, 3, false, 0)) << d16 << " " << s16;
    ASSERT_EQ(AddRGB555(d16, s16), Reference(d16, s16, k555, 3, true, bit15));
    ASSERT_EQ(SubRGB555(d16, s16), Reference(d16, s16, k555, 3, false, bit15));
    // Only the source is cut to 24 bits; the destination keeps random top bits, and the expected
    // result carries d's top byte unchanged.
    const std::uint32_t s24 = s & 0xFFFFFF;
    ASSERT_EQ(AddBytes3(d, s24), Reference(d, s24, kBytes3, 3, true, d & 0xFF000000));
    ASSERT_EQ(SubBytes3(d, s24), Reference(d, s24, kBytes3, 3, false, d & 0xFF000000));
  }
}

TEST(PixelAddSub, EveryByteAndFieldPair) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const auto d = static_cast<std::uint8_t>(a);
      const auto s = static_cast<std::uint8_t>(b);
      ASSERT_EQ(AddBytes(d, s), std::min(a + b, 255));
      ASSERT_EQ(SubBytes(d, s), std::max(a - b, 0));
    }
  }
  // Each 565 field against every value of itself, the other fields full, so
  // that a carry or borrow across a field edge would show.
  for (const Field& f : k565) {
    const std::uint32_t mask = ((1u << f.bits) - 1) << f.shift;
    for (std::uint32_t a = 0; a < (1u << f.bits); ++a) {
      for (std::uint32_t b = 0; b < (1u << f.bits); ++b) {
        // Masking with 0xFFFF keeps the word within sixteen bits, even for the red field at shift
        // 11.
        const std::uint32_t d = (a << f.shift) | (0xFFFF & ~mask);
        const std::uint32_t s = (b << f.shift) | (0xFFFF & ~mask);
        ASSERT_EQ(AddRGB565(d, s), Reference(d, s, k565, 3, true, 0));
        ASSERT_EQ(SubRGB565(d, s), Reference(d, s, k565, 3, false, 0));
      }
    }
  }
}

// In every lane, each vector overload must give exactly what the scalar form gives for that lane's
// values.
TEST(PixelAddSub, VectorLanesEqualScalars) {
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    U16x8 d16, s16;
    U32x4 d32, s32;
    U8x16 d8, s8;
    for (int k = 0; k < 8; ++k) {
      d16[k] = static_cast<std::uint16_t>(random());
      s16[k] = static_cast<std::uint16_t>(random());
    }
    for (int k = 0; k < 4; ++k) {
      d32[k] = random();
      // As in the word test, the source's top byte is cleared, so only sources with a zero top
      // byte are covered.
      s32[k] = random() & 0xFFFFFF;
    }
    for (int k = 0; k < 16; ++k) {
      d8[k] = static_cast<std::uint8_t>(random());
      s8[k] = static_cast<std::uint8_t>(random());
    }
    const U16x8 a565 = AddRGB565(d16, s16), s565 = SubRGB565(d16, s16);
    const U16x8 a555 = AddRGB555(d16, s16), s555 = SubRGB555(d16, s16);
    for (int k = 0; k < 8; ++k) {
      // The explicit std::uint32_t argument selects the scalar form, and its result is compared
      // with the 16-bit lane.
      ASSERT_EQ(a565[k], AddRGB565<std::uint32_t>(d16[k], s16[k]));
      ASSERT_EQ(s565[k], SubRGB565<std::uint32_t>(d16[k], s16[k]));
      ASSERT_EQ(a555[k], AddRGB555<std::uint32_t>(d16[k], s16[k]));
      ASSERT_EQ(s555[k], SubRGB555<std::uint32_t>(d16[k], s16[k]));
    }
    const U32x4 a3 = AddBytes3(d32, s32), s3 = SubBytes3(d32, s32);
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(a3[k], AddBytes3(d32[k], s32[k]));
      ASSERT_EQ(s3[k], SubBytes3(d32[k], s32[k]));
    }
    const U8x16 ab = AddBytes(d8, s8), sb = SubBytes(d8, s8);
    for (int k = 0; k < 16; ++k) {
      ASSERT_EQ(ab[k], AddBytes(d8[k], s8[k]));
      ASSERT_EQ(sb[k], SubBytes(d8[k], s8[k]));
    }
  }
}

// Each alpha pixel is four bytes, with its colour word stored low byte first in bytes 0 and 1; the
// operations must not touch bytes 2 and 3.
TEST(PixelAddSub, AlphaPixelsChangeOnlyTheirColourWord) {
  struct Case {
    void (*op)(std::uint8_t*, const std::uint8_t*);
    std::uint16_t destination, source, expected;
  };
  // In 565, red 31 + 1 stays 31 (0xF800) and green 63 - 1 gives 62 (0x07C0); in RGB555 each field
  // of 0xFFFF minus 1 gives 30, so 0xFFFF minus 0x8421 is 0x7BDE.
  const Case cases[] = {
      {PixelAddRGB565Alpha, 0xA28A, 0x5A6B, 0xFCF5},  // 20,20,10 + 11,19,11
      {PixelSubRGB565Alpha, 0xA28A, 0x5A6B, 0x4820},  // 20,20,10 - 11,19,11
      {PixelAddRGB565Alpha, 0xF800, 0x0800, 0xF800},
      {PixelSubRGB565Alpha, 0x07E0, 0x0020, 0x07C0},
      {PixelAddRGB555Alpha, 0x8000, 0x0000, 0x0000},  // bit 15 always written 0
      {PixelAddRGB555Alpha, 0x8000, 0x8000, 0x0000},
      {PixelSubRGB555Alpha, 0xFFFF, 0x8421, 0x7BDE},
      {PixelAddRGB555Alpha, 0x7C00, 0x0400, 0x7C00},
  };
  for (const Case& c : cases) {
    // Bytes 2 and 3 hold marker values that differ between source and destination, so a copy from
    // either pixel would show.
    std::uint8_t d[4] = {static_cast<std::uint8_t>(c.destination),
                         static_cast<std::uint8_t>(c.destination >> 8), 0x0B, 0xC3};
    const std::uint8_t s[4] = {static_cast<std::uint8_t>(c.source),
                               static_cast<std::uint8_t>(c.source >> 8), 0x0F, 0x55};
    c.op(d, s);
    EXPECT_EQ(d[0] | d[1] << 8, c.expected) << std::hex << c.destination << " " << c.source;
    EXPECT_EQ(d[2], 0x0B);
    EXPECT_EQ(d[3], 0xC3);
  }
}

}  // namespace
}  // namespace pixel_add_sub_test
