/*
 * Checks the sprite drawing functions on planes whose pixels record where they came from, so each
 * test can say which source pixel must land at which destination pixel. Images are drawn turned or
 * unturned, planes by quarter turns, and shadows are stamped into a CPixelMask that CopyShaded
 * then applies through the shade table. Every test builds its planes with the fixture, draws, and
 * reads results back with PixelAt or PlaneCrc. The reference models here (bounds, offsets, shade
 * rows) restate what the functions must do, so changing a drawing rule means changing them too.
 */
#include "game/render/sprite_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/render/locked_pixels.h"
#include "game/render/render_tables.h"
#include "game/render/turned_image.h"
#include "game/render/sprite_bounds.h"
#include "tests/game/render/plane_fixture.h"

namespace table::testing {
namespace {

// Deriving from PlaneTest installs the drawing workers before each test, which the blits and fills
// need.
class SpriteDrawing : public PlaneTest {};

// Opaque, and every pixel tells where in the source it came from.
std::uint32_t SourceCoordinates(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y); }

TEST_F(SpriteDrawing, UnrotatedImageShowsAllButTheLastSourceColumnAndRow) {
  auto src = MakePlane(40, 56, SourceCoordinates);
  RECT bounds{};
  ASSERT_TRUE(ImageSpriteBounds(bounds, src.get(), 0, 100, 100));
  // For a 40 x 56 image centred at (100, 100): left 100 - 20 = 80 and top 100 - 28 = 72, while
  // right and bottom reach one past the half size, 100 + 20 + 1 = 121 and 100 + 28 + 1 = 129.
  EXPECT_EQ(bounds, (RECT{80, 72, 121, 129}));

  auto dst = MakeFilledPlane(200, 200, 0);
  DrawRotatedImage(dst.get(), src.get(), 0, 100, 100, 0, 0, nullptr);
  for (int y = 60; y < 140; ++y) {
    for (int x = 70; x < 130; ++x) {
      // Columns 80 to 118 are 39 of the source's 40, and rows 72 to 126 are 55 of its 56.
      const bool shown = x >= 80 && x <= 118 && y >= 72 && y <= 126;
      const std::uint32_t expected = shown ? SourceCoordinates(x - 80, y - 72) : 0u;
      ASSERT_EQ(PixelAt(*dst, x, y), expected) << x << ", " << y;
    }
  }
}

TEST_F(SpriteDrawing, ImageTurnedAQuarterCounterClockwiseAndClipped) {
  auto src = MakePlane(20, 10, SourceCoordinates);
  auto dst = MakeFilledPlane(100, 100, 0);
  const RECT clip{45, 40, 100, 100};
  DrawRotatedImage(dst.get(), src.get(), 256, 50, 50, 0, 0, &clip);
  // Turned counter-clockwise on screen: the source's top row runs up the
  // left side, so source (sx, sy) lands at (50 - 5 + sy, 50 + 10 - sx).
  EXPECT_EQ(PixelAt(*dst, 45, 50), SourceCoordinates(10, 0));
  // Source (15, 3) maps to (45 + 3, 60 - 15) = (48, 45), inside the clip.
  EXPECT_EQ(PixelAt(*dst, 48, 45), SourceCoordinates(15, 3));
  // Column 44 lies just left of the clip's left edge of 45.
  EXPECT_EQ(PixelAt(*dst, 44, 50), 0u);  // left of the clip
}

TEST_F(SpriteDrawing, QuarterTurnOfAPlaneCoversItsBoundsClockwise) {
  auto src = MakePlane(30, 40, SourceCoordinates);
  RECT bounds{};
  ASSERT_TRUE(PlaneSpriteBounds(200, 100, src.get(), bounds, 64));
  // The turned 30 x 40 plane spans 40 columns and 30 rows, ending one past its last pixel at x 200
  // and y 130.
  EXPECT_EQ(bounds, (RECT{160, 100, 201, 131}));

  auto dst = MakeFilledPlane(260, 160, 0);
  DrawQuarterTurn(dst.get(), src.get(), 256, 200, 100, nullptr);
  int drawn = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 260; ++x) {
      if (PixelAt(*dst, x, y) == 0) continue;
      ++drawn;
      // The drawn area, columns 161 to 200 and rows 100 to 129, is exactly 40 x 30 pixels.
      ASSERT_TRUE(x >= 161 && x <= 200 && y >= 100 && y <= 129) << x << ", " << y;
      // Source (sx, sy) goes to (x - sy, y + sx).
      ASSERT_EQ(PixelAt(*dst, x, y), SourceCoordinates(y - 100, 200 - x));
    }
  }
  // Every source pixel is opaque and non-zero, so a count of 1200 means the drawn area is filled
  // with no pixel lost or repeated.
  EXPECT_EQ(drawn, 30 * 40);
}

TEST_F(SpriteDrawing, QuarterTurnsDrawExactlyThePixelsInsideTheClip) {
  auto src = MakePlane(7, 5, SourceCoordinates);
  // Angle 300 is no multiple of 256 and is included to check clipping whatever DrawQuarterTurn
  // does with such an angle.
  for (int angle : {0, 256, 512, 768, 300}) {
    auto whole = MakeFilledPlane(40, 40, 0);
    auto clipped = MakeFilledPlane(40, 40, 0);
    const RECT clip{18, 17, 22, 21};
    DrawQuarterTurn(whole.get(), src.get(), angle, 20, 20, nullptr);
    DrawQuarterTurn(clipped.get(), src.get(), angle, 20, 20, &clip);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The clip is half-open, so right and bottom lie outside it.
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        ASSERT_EQ(PixelAt(*clipped, x, y), inside ? PixelAt(*whole, x, y) : 0u)
            << angle << ": " << x << ", " << y;
      }
    }
  }
}

TEST_F(SpriteDrawing, NearShadowOfAnOpaqueSpriteIsFullAndAStampNeverLowersAByte) {
  auto opaque = MakeFilledPlane(8, 8, 0xFF808080);
  CPixelMask mask;
  mask.Allocate(40, 40);
  mask.ClearRect(mask.Bounds());
  // A byte below 255 under the coming shadow, which the stamp must raise to full.
  mask.Raise(20, 20, 250);
  StampNearShadow(mask, opaque.get(), 0, 15, 15, 0, 0, nullptr);
  // The sprite covers 11..17 (its last column and row never sample); its
  // shadow reaches 1 to 5 pixels down and right.
  EXPECT_EQ(mask.At(12, 12), 255);
  // Covered pixels 11 to 17 shifted by up to 5 reach 22, so (23, 23) is beyond the shadow.
  EXPECT_EQ(mask.At(22, 22), 255);
  EXPECT_EQ(mask.At(23, 23), 0);
  // Nothing lies up and left of the sprite's own top-left pixel to cast onto it.
  EXPECT_EQ(mask.At(11, 11), 0);

  // A faint far shadow over a stronger one leaves the stronger.
  auto faint = MakeFilledPlane(8, 8, 0x40FFFFFF);
  StampFarShadow(mask, faint.get(), 0, 18, 18, 0, 0, nullptr);
  // The faint shadow casts less than 255 here, and the stamp takes the larger value.
  EXPECT_EQ(mask.At(20, 20), 255);
  const std::uint8_t t = 0x40;
  // With t = 0x40 this is 16 + 32 = 48.
  EXPECT_EQ(mask.At(26, 27), t / 4 + t / 2);  // beyond the near shadow's reach
}

// A shadow stamped in any clip raises each mask byte to the largest value
// cast into it by a casting pixel inside the clip: near the mask's edges,
// with clips narrower than the shadow's reach and wider than the picture.
TEST_F(SpriteDrawing, ShadowStampsInAClipRaiseWhatTheClipsCastingPixelsCast) {
  const auto soft = [](int x, int y) {
    const std::uint32_t alpha = (x * 37 + y * 11) % 7 == 0 ? 0x30 : x % 4 == 1 ? 0xFF : 0x90 + y;
    return alpha << 24 | 0x00406080u;
  };
  auto src = MakePlane(17, 13, soft);
  CLockedPixels source(src.get());
  // Clips wider than the mask, one column wide, narrower than the shadow's reach, and cut at the
  // mask's edges.
  const RECT clips[] = {{-20, -20, 80, 80}, {14, 16, 15, 30}, {10, 10, 13, 40}, {0, 0, 60, 19}, {25, 3, 60, 60}};
  for (int angle : {0, 90, 256, 700}) {
    TurnedImage image;
    TurnImage(source, angle, 0x4000, 0x9000, {-100, -100, 100, 100}, image);
    for (const POINT at : {POINT{20, 20}, POINT{3, 2}, POINT{34, 30}}) {
      for (const RECT& clip : clips) {
        for (int mode : {SHADOW_NEAR, SHADOW_FAR}) {
          SCOPED_TRACE(::testing::Message() << angle << " " << at.x << " " << clip.left << " " << mode);
          CPixelMask stamped;
          stamped.Allocate(40, 36);
          stamped.ClearRect(stamped.Bounds());
          StampTurnedShadow(stamped, image, mode, at.x, at.y, &clip);
          std::vector<std::uint8_t> expected(40 * 36, 0);
          const auto raise = [&](int x, int y, std::uint8_t value) {
            if (x >= 0 && y >= 0 && x < 40 && y < 36) expected[y * 40 + x] = std::max(expected[y * 40 + x], value);
          };
          for (int row = image.box.top; row < image.box.bottom; ++row) {
            for (int col = image.box.left; col < image.box.right; ++col) {
              const int x = at.x + col;
              const int y = at.y + row;
              // Only casting pixels inside the clip count, and pixels more than 7 left of or above
              // the mask are skipped.
              if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom || x < -7 || y < -7) continue;
              const std::size_t i = image.Index(col, row);
              if (mode == SHADOW_NEAR) {
                // A near shadow raises the five bytes diagonally down-right by the pixel's
                // nearCast value.
                for (int k = 1; k <= 5; ++k) raise(x + k, y + k, image.nearCast[i]);
              } else {
                // A far shadow raises each listed offset by farCast and the byte at (7, 7) by
                // farEdge.
                for (const POINT& o : kFarShadowOffsets) raise(x + o.x, y + o.y, image.farCast[i]);
                raise(x + 7, y + 7, image.farEdge[i]);
              }
            }
          }
          for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 40; ++x) ASSERT_EQ(stamped.At(x, y), expected[y * 40 + x]) << x << ", " << y;
          }
        }
      }
    }
  }
}

TEST_F(SpriteDrawing, ShadeRowZeroOnlyMakesOpaqueAndAFullMaskDarkens) {
  auto src = MakeFilledPlane(4, 1, 0x40C08020);
  auto dst = MakeFilledPlane(4, 1, 0x10101010);
  CPixelMask mask;
  mask.Allocate(4, 1);
  mask.ClearRect(mask.Bounds());
  mask.Raise(1, 0, 255);
  // The rectangle's right edge of 3 leaves pixel 3 untouched.
  mask.CopyShaded(src.get(), dst.get(), {0, 0, 3, 1});
  const ShadeTable& shade = GetShadeTable();
  // A mask byte of 0 keeps the source colours and only forces alpha to 0xFF.
  EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFFC08020u);
  EXPECT_EQ(PixelAt(*dst, 1, 0),
            0xFF000000u | shade[255][0xC0] << 16 | shade[255][0x80] << 8 | shade[255][0x20]);
  EXPECT_EQ(PixelAt(*dst, 3, 0), 0x10101010u);  // outside the rectangle
}

// Clears that take a row's either end, its middle or all of it, between
// stamps: every byte stamped and not cleared shades its pixel, and a clear
// of the whole row leaves nothing behind.
TEST_F(SpriteDrawing, ClearsAndStampsInAnyOrderShadeExactlyTheBytesLeft) {
  struct Step {
    RECT clear;
    int raised;
  };
  // Each step clears a span of the row and then raises one byte to 255, covering clears at either
  // end, in the middle and over a single byte.
  const Step steps[] = {{{0, 0, 10, 1}, 8}, {{20, 0, 40, 1}, 30}, {{50, 0, 64, 1}, 3},
                        {{5, 0, 9, 1}, 63}, {{0, 0, 4, 1}, 45},   {{44, 0, 46, 1}, 0}};
  auto src = MakeFilledPlane(64, 1, 0x40C08020);
  auto dst = MakeFilledPlane(64, 1, 0);
  CPixelMask mask;
  mask.Allocate(64, 1);
  mask.ClearRect(mask.Bounds());
  // Bytes raised before any step, so later clears must remove some and leave others.
  for (int x : {5, 30, 60}) mask.Raise(x, 0, 200);
  const ShadeTable& shade = GetShadeTable();
  for (const Step& step : steps) {
    mask.ClearRect(step.clear);
    mask.Raise(step.raised, 0, 255);
    mask.CopyShaded(src.get(), dst.get(), mask.Bounds());
    for (int x = 0; x < 64; ++x) {
      const auto& row = shade[mask.At(x, 0)];
      // Whatever the steps left, each pixel must be the source shaded by its own current mask
      // byte.
      ASSERT_EQ(PixelAt(*dst, x, 0), 0xFF000000u | row[0xC0] << 16 | row[0x80] << 8 | row[0x20]) << x;
    }
  }
  // A final clear of the whole mask must leave no byte standing.
  mask.ClearRect(mask.Bounds());
  for (int x = 0; x < 64; ++x) EXPECT_EQ(mask.At(x, 0), 0) << x;
}

// Sprites, shadows, fills and shades at and beyond every edge of a small
// plane: nothing is written outside it (the address sanitizer watches), and
// what lies inside is drawn.
TEST_F(SpriteDrawing, DrawingAtAndBeyondTheEdgesStaysInsideThePlane) {
  auto src = MakeFilledPlane(9, 7, 0xFF00FF00);
  // Positions inside, partly off every edge, and far outside the 32 x 24 plane.
  const POINT positions[] = {{0, 0}, {-3, -4}, {31, 23}, {35, 30}, {-40, 10}, {16, -40}, {1000, 1000}};
  for (const POINT& at : positions) {
    for (int angle : {0, 100, 256, 512, 700, 768}) {
      auto dst = MakeFilledPlane(32, 24, 0);
      CPixelMask mask;
      mask.Allocate(32, 24);
      mask.ClearRect({-10, -10, 100, 100});
      // A clip larger than the plane, so clipping to the plane itself must still hold.
      const RECT huge{-100, -100, 200, 200};
      DrawRotatedImage(dst.get(), src.get(), angle, at.x, at.y, 0x8000, 0x8000, &huge);
      DrawRotatedImage(dst.get(), src.get(), angle, at.x, at.y, 0, 0, nullptr);
      DrawQuarterTurn(dst.get(), src.get(), angle, at.x, at.y, &huge);
      DrawQuarterTurn(dst.get(), src.get(), angle, at.x, at.y, nullptr);
      StampNearShadow(mask, src.get(), angle, at.x, at.y, 0, 0, &huge);
      StampFarShadow(mask, src.get(), angle, at.x, at.y, 0, 0, nullptr);
      BlendFillRect(dst.get(), {at.x - 5, at.y - 5, at.x + 5, at.y + 5}, 0x80FF0000);
      mask.CopyShaded(src.get(), dst.get(), huge);
    }
  }
  auto dst = MakeFilledPlane(32, 24, 0);
  DrawRotatedImage(dst.get(), src.get(), 0, 0, 0, 0, 0, nullptr);
  // A sprite centred at the origin still covers the plane's top-left pixel.
  EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFF00FF00u);
}

TEST_F(SpriteDrawing, PlanesWithoutPixelsAndEmptyClipsDrawNothing) {
  auto src = MakeFilledPlane(8, 8, 0xFFFFFFFF);
  auto dst = MakeFilledPlane(16, 16, 0);
  CFastPlane empty(nullptr);
  CPixelMask mask;
  mask.Allocate(16, 16);
  mask.ClearRect(mask.Bounds());
  // Zero width: left equals right.
  const RECT nothing{5, 5, 5, 9};
  // Inverted: left above right and top above bottom.
  const RECT inverted{9, 9, 4, 4};
  DrawRotatedImage(dst.get(), &empty, 0, 8, 8, 0, 0, nullptr);
  DrawRotatedImage(&empty, src.get(), 0, 8, 8, 0, 0, nullptr);
  DrawRotatedImage(dst.get(), nullptr, 0, 8, 8, 0, 0, nullptr);
  DrawRotatedImage(dst.get(), src.get(), 0, 8, 8, 0, 0, &nothing);
  DrawQuarterTurn(dst.get(), src.get(), 0, 4, 4, &inverted);
  DrawQuarterTurn(dst.get(), dst.get(), 0, 4, 4, nullptr);  // a plane onto itself
  StampNearShadow(mask, &empty, 0, 8, 8, 0, 0, nullptr);
  BlendFillRect(dst.get(), inverted, 0xFFFFFFFF);
  BlendFillRect(&empty, {0, 0, 4, 4}, 0xFFFFFFFF);
  // After all these calls the destination is still the all-black plane it started as.
  EXPECT_EQ(PlaneCrc(*dst), PlaneCrc(*MakeFilledPlane(16, 16, 0)));
  RECT bounds{1, 2, 3, 4};
  EXPECT_FALSE(ImageSpriteBounds(bounds, &empty, 0, 5, 5));
  // With no pixels, the bounds come back zeroed instead of keeping their earlier values.
  EXPECT_EQ(bounds, (RECT{0, 0, 0, 0}));
}

}  // namespace
}  // namespace table::testing
