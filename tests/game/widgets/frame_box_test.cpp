#include "game/widgets/frame_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/widgets/faded_panel.h"
#include "game/render/sprite_renderer.h"
#include "tests/game/widgets/widget_stage_fixture.h"
#include "tests/game/render/plane_fixture.h"

namespace app::harness {
namespace {

using table::RECT_BLEND;
using table::RECT_FILL;
using table::SPRITE_RECT;

// A renderer of a small screen on which the drawing functions add their
// rectangles; Rendered answers what the frame held, sorted.
class BoxDrawingTest : public table::testing::PlaneTest {
 protected:
  void SetUp() override {
    PlaneTest::SetUp();
    renderer_.Init(200, 120);
  }
  std::vector<StageSprite> Rendered() {
    renderer_.Render();
    std::vector<StageSprite> sprites;
    renderer_.ForEachSprite([&](const table::SpriteRecord& r) { sprites.push_back(ToStageSprite(r)); });
    std::sort(sprites.begin(), sprites.end());
    return sprites;
  }
  static StageSprite Rect(int x, int y, int w, int h, std::uint32_t colour, int mode, int z) {
    return {SPRITE_RECT, x, y, z, 0, w, h, colour, mode, nullptr};
  }

  table::CSpriteRenderer renderer_;
};

TEST_F(BoxDrawingTest, FrameBoxIsFourEdgesAroundItsInside) {
  DrawFrameBox(renderer_, 10, 20, 30, 15, 0x80112233, 0xFF445566, RECT_BLEND, 7);
  std::vector<StageSprite> expected = {
      Rect(10, 20, 1, 15, 0xFF445566, RECT_BLEND, 7),  // left edge
      Rect(39, 20, 1, 15, 0xFF445566, RECT_BLEND, 7),  // right edge
      Rect(11, 20, 28, 1, 0xFF445566, RECT_BLEND, 7),  // top edge
      Rect(11, 34, 28, 1, 0xFF445566, RECT_BLEND, 7),  // bottom edge
      Rect(11, 21, 28, 13, 0x80112233, RECT_BLEND, 7),
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Rendered(), expected);
}

// The alpha of the white stripes and of the colour's bands in column i
// (0..23) from either side, for a colour of alpha 0x80 and an opaque one.
constexpr std::array<std::uint32_t, 24> kStripeAlphas = {0,   31,  63,  95,  127, 159, 191, 223, 255, 255, 255, 255,
                                                         255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
constexpr std::array<std::uint32_t, 24> kHalfBandAlphas = {0,   16,  32,  48,  64,  80,  96,  112,
                                                           255, 248, 240, 232, 224, 216, 208, 200,
                                                           192, 184, 176, 168, 160, 152, 144, 136};
constexpr std::array<std::uint32_t, 24> kOpaqueBandAlphas = {0,   31,  63,  95,  127, 159, 191, 223,
                                                             255, 255, 255, 255, 255, 255, 255, 255,
                                                             255, 255, 255, 255, 255, 255, 255, 255};

struct FadedPanelCase {
  std::uint32_t colour;
  const std::array<std::uint32_t, 24>* bandAlphas;
};

class FadedPanelTest : public BoxDrawingTest, public ::testing::WithParamInterface<FadedPanelCase> {};

TEST_P(FadedPanelTest, EachFadingColumnHasSevenBandsOfItsAlphasAndTheMiddleIsSolid) {
  const std::uint32_t colour = GetParam().colour;
  const std::uint32_t rgb = colour & 0xFFFFFF;
  constexpr int kX = 5, kY = 8, kW = 100, kH = 50, kZ = 3;
  ASSERT_TRUE(DrawFadedPanel(renderer_, kX, kY, kW, kH, colour, kZ));
  // Tops and heights of the seven bands; even ones are white stripes.
  constexpr std::array<std::array<int, 2>, 7> kBands = {
      {{0, 4}, {4, 3}, {7, 3}, {10, kH - 20}, {kH - 10, 3}, {kH - 7, 3}, {kH - 4, 4}}};
  std::vector<StageSprite> expected;
  for (int i = 0; i < 24; ++i) {
    const std::uint32_t stripe = kStripeAlphas[i] << 24 | 0xFFFFFF;
    const std::uint32_t band = (*GetParam().bandAlphas)[i] << 24 | rgb;
    for (int column : {kX + i, kX + kW - 1 - i}) {
      for (int b = 0; b < 7; ++b) {
        expected.push_back(Rect(column, kY + kBands[b][0], 1, kBands[b][1], b % 2 == 0 ? stripe : band, RECT_BLEND, kZ));
      }
    }
  }
  // The middle: opaque stripes, the thin bands filled opaque, the main band blended.
  for (int b = 0; b < 7; ++b) {
    const bool thin = b == 1 || b == 5;
    expected.push_back(Rect(kX + 24, kY + kBands[b][0], kW - 48, kBands[b][1], b % 2 == 0 ? 0xFFFFFFFF : colour,
                            thin ? RECT_FILL : RECT_BLEND, kZ));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Rendered(), expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, FadedPanelTest,
                         ::testing::Values(FadedPanelCase{0x80102030, &kHalfBandAlphas},
                                           FadedPanelCase{0xFF405060, &kOpaqueBandAlphas}));

TEST_F(BoxDrawingTest, FadedPanelUnderTwentyRowsIsRefusedAndTwentyRowsHaveNoMainBand) {
  EXPECT_FALSE(DrawFadedPanel(renderer_, 0, 0, 100, 19, 0xFF000000, 1));
  EXPECT_TRUE(Rendered().empty());
  EXPECT_TRUE(DrawFadedPanel(renderer_, 0, 0, 100, 20, 0xFF000000, 1));
  const std::vector<StageSprite> sprites = Rendered();
  EXPECT_EQ(sprites.size(), 6u * 49u);  // six bands in each of 48 columns and the middle
  EXPECT_TRUE(std::all_of(sprites.begin(), sprites.end(), [](const StageSprite& s) { return s.height > 0; }));
}

}  // namespace
}  // namespace app::harness
