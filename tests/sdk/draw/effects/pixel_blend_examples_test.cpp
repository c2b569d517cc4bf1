// Worked examples of the mixing steps, one pixel each, as bytes in memory:
// what the factor, the pixels' alpha and the rounding of each product do.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/surface_type.h"
#include "tests/sdk/draw/effects/mixing_steps.h"

namespace pixel_blend_examples_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using mixing_steps::Mixing;
using Pixel = std::array<std::uint8_t, 4>;

// One worked pixel: the step picked by `mixing` and the two surface types is applied to `onto`,
// with `from` as the source, and must leave `onto` equal to `expected`.
struct Example {
  // Printed by SCOPED_TRACE, this is the only text that names the example when it fails.
  const char* what;
  // Picks a constant-factor, per-pixel-alpha or two-factor step. Under kAlpha onto 16-bit alpha
  // destinations, a transparent source lowers the destination level by one, 15 to 14 and 1 to 0.
  Mixing mixing;
  // Surface type constants, matched against each step's destination and source. For plain 16-bit
  // destinations the examples reduce the factor to a level by its high four bits: 0xFF and 0xF0
  // give 15, 0x80 gives 8, and 0x0F gives 0.
  int destination;
  int source;
  // The step's two factors; every example outside kBlend2 gives f2 as 0. The 8-bit examples round
  // each weighted product down on its own: 200 at 128/255 gives 100 and 200 at 127/255 gives 99,
  // so 200 over 200 makes 199. White over black at 128 therefore gives 128, but black over white
  // gives 127.
  int f1, f2;
  // Four bytes in memory order. The 16-bit formats keep the colour word low byte first in bytes 0
  // and 1, and the alpha formats keep a level in byte 2. The shorter plain 16-bit initialisers
  // leave bytes 2 and 3 at zero. A level-15 source at factor 255 weighs 240/255, so white over
  // black gives 29, 59, 29 (0xEF7D).
  Pixel from, onto, expected;
};

// RGB565 white scaled by 8/15 (16, 33, 16) and by 7/15 (14, 29, 14).
constexpr Pixel kLevel8White{0x30, 0x84};
// Both constants drop the remainder of each scaled channel: 31 * 8 / 15 = 16.5 gives 16, 63 * 8 /
// 15 = 33.6 gives 33, and 63 * 7 / 15 = 29.4 gives 29. Stored low byte first, 0x73AE is the bytes
// AE 73.
constexpr Pixel kLevel7White{0xAE, 0x73};

// clang-format off
const Example kExamples[] = {
    // Constant factor onto byte formats.
    {"factor 255 gives the source colour",
     Mixing::kBlend, ST_RGB888, ST_RGB888, 255, 0,
     {10, 20, 30, 0}, {200, 100, 50, 0x77}, {10, 20, 30, 0x77}},
    {"factor 0 keeps the colour but still writes X as 0",
     Mixing::kBlend, ST_XBGR8888, ST_XBGR8888, 0, 0,
     {4, 5, 6, 0x11}, {1, 2, 3, 0x77}, {1, 2, 3, 0}},
    {"factor 0 still makes an alpha destination opaque",
     Mixing::kBlend, ST_ARGB8888, ST_RGB888, 0, 0,
     {9, 9, 9, 0}, {1, 2, 3, 0x40}, {1, 2, 3, 255}},
    {"factor 128: white over black gives 128",
     Mixing::kBlend, ST_RGB888, ST_RGB888, 128, 0,
     {255, 255, 255, 0}, {0, 0, 0, 0}, {128, 128, 128, 0}},
    {"factor 128: black over white gives 127",
     Mixing::kBlend, ST_RGB888, ST_RGB888, 128, 0,
     {0, 0, 0, 0}, {255, 255, 255, 0}, {127, 127, 127, 0}},
    {"each product rounds down: 200 over 200 at 128 gives 199",
     Mixing::kBlend, ST_ARGB8888, ST_XRGB8888, 128, 0,
     {200, 0, 0, 0x66}, {200, 50, 50, 0x10}, {199, 24, 24, 255}},
    {"equal colours are skipped and keep byte 3",
     Mixing::kBlend, ST_XRGB8888, ST_XRGB8888, 128, 0,
     {10, 20, 30, 0}, {10, 20, 30, 0x5A}, {10, 20, 30, 0x5A}},
    {"crossed pairs skip on bytes equal by position",
     Mixing::kBlend, ST_ARGB8888, ST_BGR888, 128, 0,
     {10, 20, 30, 0}, {10, 20, 30, 0x40}, {10, 20, 30, 0x40}},
    {"crossed pairs blend red with red",
     Mixing::kBlend, ST_ARGB8888, ST_BGR888, 128, 0,
     {10, 20, 30, 0}, {30, 20, 10, 0x40}, {29, 19, 9, 255}},
    {"source alpha 0 leaves the colour at any factor",
     Mixing::kBlend, ST_RGB888, ST_ARGB8888, 255, 0,
     {50, 60, 70, 0}, {1, 2, 3, 0x77}, {1, 2, 3, 0x77}},
    {"source alpha 255 at factor 255 copies the colour",
     Mixing::kBlend, ST_RGB888, ST_ARGB8888, 255, 0,
     {50, 60, 70, 255}, {1, 2, 3, 0x77}, {50, 60, 70, 0x77}},
    {"source alpha 128 at factor 255 weighs 128",
     Mixing::kBlend, ST_ARGB8888, ST_ARGB8888, 255, 0,
     {255, 255, 255, 128}, {0, 0, 0, 7}, {128, 128, 128, 255}},
    // Constant factor onto 16-bit alpha formats: 256 steps on the widened channels.
    {"level 15 scales the factor by 240/255",
     Mixing::kBlend, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 255, 0,
     {0xFF, 0xFF, 15, 0}, {0, 0, 3, 0x99}, {0x7D, 0xEF, 3, 0x99}},
    {"a level byte of 16 counts as level 0",
     Mixing::kBlend, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 255, 0,
     {0xFF, 0xFF, 16, 0}, {0, 0, 3, 0x99}, {0, 0, 3, 0x99}},
    {"level 0 keeps the RGB555 colour with bit 15 cleared",
     Mixing::kBlend, ST_RGB555_ALPHA, ST_RGB555_ALPHA, 255, 0,
     {0xFF, 0x7F, 0, 0}, {0x34, 0x92, 5, 1}, {0x34, 0x12, 5, 1}},
    {"a plain source at factor 255 replaces the colour word",
     Mixing::kBlend, ST_RGB565_ALPHA, ST_RGB565, 255, 0,
     {0x34, 0x12, 0, 0}, {0xFF, 0xFF, 9, 9}, {0x34, 0x12, 9, 9}},
    {"a plain source at 128: white over black gives 15, 31, 15",
     Mixing::kBlend, ST_RGB565_ALPHA, ST_RGB565, 128, 0,
     {0xFF, 0xFF, 0, 0}, {0, 0, 9, 9}, {0xEF, 0x7B, 9, 9}},
    // Constant factor onto plain 16-bit formats: sixteen levels.
    {"factor 0xFF is level 15 and copies",
     Mixing::kBlend, ST_RGB565, ST_RGB565, 0xFF, 0,
     {0x34, 0x12}, {0xFF, 0xFF}, {0x34, 0x12}},
    {"factor 0xF0 is level 15 as well",
     Mixing::kBlend, ST_RGB565, ST_RGB565, 0xF0, 0,
     {0x34, 0x12}, {0xFF, 0xFF}, {0x34, 0x12}},
    {"factor 0x0F is level 0 and keeps the destination",
     Mixing::kBlend, ST_RGB565, ST_RGB565, 0x0F, 0,
     {0x34, 0x12}, {0x78, 0x56}, {0x78, 0x56}},
    {"factor 0x80: white over black gives 16, 33, 16",
     Mixing::kBlend, ST_RGB565, ST_RGB565, 0x80, 0,
     {0xFF, 0xFF}, {0, 0}, kLevel8White},
    {"factor 0x80 on RGB555: black over white gives 14, 14, 14",
     Mixing::kBlend, ST_RGB555, ST_RGB555, 0x80, 0,
     {0, 0}, {0xFF, 0x7F}, {0xCE, 0x39}},
    {"from the alpha twin at 0xFF, level 15 copies",
     Mixing::kBlend, ST_RGB565, ST_RGB565_ALPHA, 0xFF, 0,
     {0x34, 0x12, 15, 0}, {0xFF, 0xFF}, {0x34, 0x12}},
    {"from the alpha twin at 0xFF, level 8 weighs 8",
     Mixing::kBlend, ST_RGB565, ST_RGB565_ALPHA, 0xFF, 0,
     {0xFF, 0xFF, 8, 0}, {0, 0}, kLevel8White},
    {"from the alpha twin, level 0 keeps the destination",
     Mixing::kBlend, ST_RGB565, ST_RGB565_ALPHA, 0xFF, 0,
     {0xFF, 0xFF, 0, 0}, {0x78, 0x56}, {0x78, 0x56}},
    {"from the alpha twin at 0x80, level 15 weighs 7",
     Mixing::kBlend, ST_RGB565, ST_RGB565_ALPHA, 0x80, 0,
     {0xFF, 0xFF, 15, 0}, {0, 0}, kLevel7White},
    {"from the alpha twin, a level byte of 0x1F counts as 15",
     Mixing::kBlend, ST_RGB565, ST_RGB565_ALPHA, 0xFF, 0,
     {0x34, 0x12, 0x1F, 0}, {0xFF, 0xFF}, {0x34, 0x12}},
    // Per-pixel alpha.
    {"RGB565 from level 15 copies the source",
     Mixing::kAlpha, ST_RGB565, ST_RGB565_ALPHA, 0, 0,
     {0x34, 0x12, 15, 0}, {0xFF, 0xFF}, {0x34, 0x12}},
    {"RGB565 from level 0 keeps the destination",
     Mixing::kAlpha, ST_RGB565, ST_RGB565_ALPHA, 0, 0,
     {0x34, 0x12, 0, 0}, {0x78, 0x56}, {0x78, 0x56}},
    {"RGB565 from level 8: white over black gives 16, 33, 16",
     Mixing::kAlpha, ST_RGB565, ST_RGB565_ALPHA, 0, 0,
     {0xFF, 0xFF, 8, 0}, {0, 0}, kLevel8White},
    {"RGB565 from level 8: black over white gives 14, 29, 14",
     Mixing::kAlpha, ST_RGB565, ST_RGB565_ALPHA, 0, 0,
     {0, 0, 8, 0}, {0xFF, 0xFF}, kLevel7White},
    {"RGB565 from a level byte of 0x1F copies the source",
     Mixing::kAlpha, ST_RGB565, ST_RGB565_ALPHA, 0, 0,
     {0x34, 0x12, 0x1F, 0}, {0xFF, 0xFF}, {0x34, 0x12}},
    {"a transparent source turns level 15 into 14",
     Mixing::kAlpha, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 0, 0,
     {0xFF, 0xFF, 0, 0}, {0x34, 0x12, 15, 0x99}, {0x34, 0x12, 14, 0x99}},
    {"a transparent source turns level 1 into 0 (RGB555 bit 15 cleared)",
     Mixing::kAlpha, ST_RGB555_ALPHA, ST_RGB555_ALPHA, 0, 0,
     {0xFF, 0x7F, 0, 0}, {0x34, 0x92, 1, 0x99}, {0x34, 0x12, 0, 0x99}},
    {"level 8 over 15 gives level 14 and weighs 8 and 6",
     Mixing::kAlpha, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 0, 0,
     {0xFF, 0xFF, 8, 0}, {0, 0, 15, 0x99}, {0x30, 0x84, 14, 0x99}},
    {"an opaque 16-bit source replaces the colour, level 15",
     Mixing::kAlpha, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 0, 0,
     {0x34, 0x12, 15, 0}, {0xFF, 0xFF, 15, 0x99}, {0x34, 0x12, 15, 0x99}},
    {"a transparent source keeps the colour, alpha 255",
     Mixing::kAlpha, ST_ARGB8888, ST_ARGB8888, 0, 0,
     {1, 2, 3, 0}, {50, 60, 70, 100}, {50, 60, 70, 255}},
    {"both alphas 0 leave the pixel, alpha 0 included",
     Mixing::kAlpha, ST_ABGR8888, ST_ABGR8888, 0, 0,
     {1, 2, 3, 0}, {50, 60, 70, 0}, {50, 60, 70, 0}},
    {"an opaque source replaces the colour",
     Mixing::kAlpha, ST_ARGB8888, ST_ARGB8888, 0, 0,
     {1, 2, 3, 255}, {50, 60, 70, 100}, {1, 2, 3, 255}},
    {"onto X: alpha 0 keeps the colour but writes X as 0",
     Mixing::kAlpha, ST_XRGB8888, ST_ARGB8888, 0, 0,
     {1, 2, 3, 0}, {50, 60, 70, 0x99}, {50, 60, 70, 0}},
    {"onto X: equal colours keep byte 3",
     Mixing::kAlpha, ST_XBGR8888, ST_ABGR8888, 0, 0,
     {50, 60, 70, 128}, {50, 60, 70, 0x99}, {50, 60, 70, 0x99}},
    {"onto X: alpha 255 writes the source colour",
     Mixing::kAlpha, ST_XRGB8888, ST_ARGB8888, 0, 0,
     {1, 2, 3, 255}, {50, 60, 70, 0x99}, {1, 2, 3, 0}},
    {"alpha 128: 255 over 0 gives 128, 0 over 255 gives 127",
     Mixing::kAlpha, ST_RGB888, ST_ARGB8888, 0, 0,
     {255, 0, 0, 128}, {0, 255, 0, 0x99}, {128, 127, 0, 0x99}},
    // Two factors.
    {"two factors 255 on white wrap to 254",
     Mixing::kBlend2, ST_XRGB8888, ST_XRGB8888, 255, 255,
     {0xFF, 0xFF, 0xFF, 0x12}, {0xFF, 0xFF, 0xFF, 0x34}, {0xFE, 0xFE, 0xFE, 0}},
    {"two factors 255 and 0 copy the source colour",
     Mixing::kBlend2, ST_XRGB8888, ST_XRGB8888, 255, 0,
     {1, 2, 3, 0x12}, {0xFF, 0xFF, 0xFF, 0x34}, {1, 2, 3, 0}},
    {"two factors on levels 15: red 31 at 255 and 0 gives 29",
     Mixing::kBlend2, ST_RGB565_ALPHA, ST_RGB565_ALPHA, 255, 0,
     {0x00, 0xF8, 15, 0}, {0, 0, 15, 0x42}, {0x00, 0xE8, 15, 0x42}},
};
// clang-format on

TEST(MixingStepExamples, GiveTheWorkedBytes) {
  // Builds the blend tables once, before any step's product is called.
  BuildBlendTables();
  // Kept in a local because `step` below points into this vector, which must outlive every use of
  // that pointer.
  const std::vector<mixing_steps::MixingStep> steps = mixing_steps::AllSteps();
  for (const Example& example : kExamples) {
    // Labels every failure in this iteration with the example's description.
    SCOPED_TRACE(example.what);
    // A linear search without a break: if several steps share the same mixing and both types, the
    // last one found is used.
    const mixing_steps::MixingStep* step = nullptr;
    for (const mixing_steps::MixingStep& candidate : steps) {
      if (candidate.mixing == example.mixing && candidate.destination == example.destination &&
          candidate.source == example.source) {
        step = &candidate;
      }
    }
    // An example with no matching step ends the whole test, so the examples after it go unchecked.
    ASSERT_NE(step, nullptr);
    // The product writes the destination in place, so it works on a copy of `onto`.
    Pixel d = example.onto;
    // The arguments are destination, source, then the two factors.
    step->product(d.data(), example.from.data(), example.f1, example.f2);
    // Comparing the Hex texts of all four bytes shows the whole pixel on failure, and checks the
    // bytes a step must keep as well as the colour.
    EXPECT_EQ(mixing_steps::Hex(d.data()), mixing_steps::Hex(example.expected.data()));
  }
}

}  // namespace
}  // namespace pixel_blend_examples_test
