#include "game/render/button_art.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/render/shape_art.h"
#include "tests/game/render/plane_fixture.h"

namespace table::testing {
namespace {

class ButtonArt : public PlaneTest {
 protected:
  // A caption of four box glyphs at a fixed advance of 10 pixels, each 7 x 12
  // with a soft (half-covered) outline, as a text plane holds it: white, the
  // coverage in the alpha byte.
  static std::unique_ptr<CFastPlane> FakeLabel() {
    return MakePlane(40, 14, [](int x, int y) -> std::uint32_t {
      const int gx = x % 10;
      if (gx > 7 || y > 12 || y == 0) return 0x00FFFFFF;
      const bool outline = gx == 0 || gx == 7 || y == 1 || y == 12;
      return (outline ? 0x80FFFFFFu : 0xFFFFFFFFu);
    });
  }

  static std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0x00FFFFFF; }

  CFastPlane looks_[3] = {CFastPlane(nullptr), CFastPlane(nullptr), CFastPlane(nullptr)};
};

TEST_F(ButtonArt, ButtonLooksKeepTheirCrcs) {
  auto label = FakeLabel();
  MakeButtonPlanes(looks_, label.get(), 163, 44, 0x3060A0, 0xC0D0E0);
  const std::uint32_t golden[3] = {0x05E074B5u, 0xED5F6F66u, 0x01A84E35u};
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(PlaneCrc(looks_[look]), golden[look]) << look << std::hex << ": 0x" << PlaneCrc(looks_[look]);
  }
}

TEST_F(ButtonArt, HoverAndPressedLiftTheFaceTowardPaleYellowAndTheShadowHasACore) {
  auto blank = MakeFilledPlane(1, 1, 0);
  struct Case {
    std::uint32_t face, normal, hover, pressed;
  };
  const Case cases[] = {
      {0x000000, 0x000000, 0xBFBF96, 0xDFDFAF},  // (191, 191, 150) and (223, 223, 175)
      {0xFFFFFF, 0xFFFFFF, 0xFFFFD5, 0xFFFFCE},  // (255, 255, 213) and (255, 255, 206)
  };
  for (const Case& c : cases) {
    MakeButtonPlanes(looks_, blank.get(), 163, 44, c.face, c.face);
    // (80, 20) lies in the face, clear of the bevel.
    EXPECT_EQ(PixelAt(looks_[BUTTON_NORMAL], 80, 20), 0xFF000000u | c.normal);
    EXPECT_EQ(PixelAt(looks_[BUTTON_HOVER], 80, 20), 0xFF000000u | c.hover);
    EXPECT_EQ(PixelAt(looks_[BUTTON_PRESSED], 80, 20), 0xFF000000u | c.pressed);
  }
  // Beside the face: the shadow's core, black at alpha 56, and its soft,
  // round corner fading out.
  EXPECT_EQ(PixelAt(looks_[BUTTON_NORMAL], 155, 20), 56u << 24);
  EXPECT_EQ(PixelAt(looks_[BUTTON_NORMAL], 0, 0), 0u);
  EXPECT_EQ(PixelAt(looks_[BUTTON_NORMAL], 159, 20), static_cast<std::uint32_t>((255 - 51 * 2) >> 2) << 24);
  EXPECT_EQ(PixelAt(looks_[BUTTON_PRESSED], 157, 20), static_cast<std::uint32_t>((255 - 85 * 2) >> 2) << 24);
}

TEST_F(ButtonArt, ButtonsOfTenPixelsOrLessAreAllShadow) {
  auto label = FakeLabel();
  for (const SIZE size : {SIZE{10, 44}, SIZE{163, 10}, SIZE{4, 3}}) {
    MakeButtonPlanes(looks_, label.get(), size.cx, size.cy, 0xFFFFFF, 0xFFFFFF);
    for (CFastPlane& look : looks_) {
      for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
          ASSERT_EQ(Rgb(PixelAt(look, x, y)), 0u) << size.cx << " x " << size.cy;
      }
    }
  }
}

TEST_F(ButtonArt, ArrowsHaveHalfCoveredDiagonalsAndShaftRimsDarkeningToTheFoot) {
  CFastPlane small(nullptr);
  CFastPlane large(nullptr);
  BuildArrowPlane(small, 24, 24, 0xFF0000, 0x404040);
  BuildArrowPlane(large, 32, 32, 0xFF0000, 0x404040);
  EXPECT_EQ(PlaneCrc(small), 0xEC605754u) << std::hex << PlaneCrc(small);
  EXPECT_EQ(PlaneCrc(large), 0xB11278B7u) << std::hex << PlaneCrc(large);
  for (int y = 1; y < 12; ++y) {
    // On the head's exact diagonals: the rim at half cover.
    EXPECT_EQ(PixelAt(small, 12 - y, y), 0x80404040u) << y;
    EXPECT_EQ(PixelAt(small, 11 + y, y), 0x80404040u) << y;
  }
  EXPECT_EQ(PixelAt(small, 10, 1), 0u);
  EXPECT_EQ(PixelAt(small, 6, 12), 0x00404040u);  // the shaft's rim, from 0 at its top
  EXPECT_EQ(PixelAt(small, 6, 23), 0xEA404040u);  // to 234 at the foot
  EXPECT_EQ(PixelAt(small, 17, 23), 0xEA404040u);
  EXPECT_EQ(PixelAt(large, 8, 31), 0xF0404040u);  // 240 at 32 x 32
  EXPECT_EQ(PixelAt(small, 5, 20), 0u);

  CFastPlane untouched(nullptr);
  BuildArrowPlane(untouched, 0, 24, 0xFF0000, 0x404040);
  BuildArrowPlane(untouched, 24, -1, 0xFF0000, 0x404040);
  int w = 0;
  int h = 0;
  EXPECT_EQ(untouched.GetSize(&w, &h), 1);
}

TEST_F(ButtonArt, PlatesHaveCutCornersWithASoftRing) {
  auto label = FakeLabel();
  CFastPlane plate(nullptr);
  BuildPlatePlane(plate, label.get(), 72, 41, 0xA3B2C3, 0x626D77, 4, 16);
  EXPECT_EQ(PlaneCrc(plate), 0xD75E207Bu) << std::hex << PlaneCrc(plate);
  struct Case {
    int x, y;
    std::uint32_t alpha;
  };
  // Counted from each corner, positions adding up to 8 or less are cut away,
  // 9 and 10 form the ring, 11 on are solid.
  const Case cases[] = {{8, 0, 0},  {9, 0, 242},  {10, 0, 61},  {11, 0, 255}, {0, 9, 242},   {62, 0, 242},
                        {71, 8, 0}, {0, 31, 242}, {71, 30, 61}, {61, 40, 61}, {36, 20, 255}, {8, 8, 255}};
  for (const Case& c : cases) EXPECT_EQ(PixelAt(plate, c.x, c.y) >> 24, c.alpha) << c.x << ", " << c.y;
}

TEST_F(ButtonArt, BalloonBasesFadeAtTheirSidesAndCarryTheTailAtTheFoot) {
  auto tail = MakePlane(
      20, 10, [](int x, int y) { return static_cast<std::uint32_t>(0xFF000000u | (x * 12) << 8 | y * 25); });
  const std::uint32_t golden[3] = {0x32234A07u, 0xA01EDE86u, 0x8FFB2F30u};
  const SIZE sizes[3] = {{128, 64}, {192, 96}, {256, 128}};
  for (int i = 0; i < 3; ++i) {
    CFastPlane base(nullptr);
    BuildBalloonBase(base, *tail, sizes[i].cx, sizes[i].cy);
    EXPECT_EQ(PlaneCrc(base), golden[i]) << i << std::hex << ": 0x" << PlaneCrc(base);
  }
  CFastPlane base(nullptr);
  BuildBalloonBase(base, *tail, 128, 64);
  EXPECT_EQ(PixelAt(base, 64, 9), 0u);            // above the strip
  EXPECT_EQ(PixelAt(base, 64, 10), 0xFFFFFFFFu);  // white band
  EXPECT_EQ(PixelAt(base, 64, 14) >> 24, 0u);     // the gap
  EXPECT_EQ(PixelAt(base, 64, 15), 0xFF000000u);  // black strip
  EXPECT_EQ(PixelAt(base, 0, 15), 0u);            // fading out at the sides
  EXPECT_EQ(PixelAt(base, 16, 15), 0x80000000u);  // 16 / 32 x 255 + 0.5
  EXPECT_EQ(PixelAt(base, 127, 15), 0u);
  EXPECT_EQ(PixelAt(base, 54, 54), PixelAt(*tail, 0, 0));
  EXPECT_EQ(PixelAt(base, 53, 54), 0u);

  // A tail wider than the base: only its middle shows.
  CFastPlane narrow(nullptr);
  BuildBalloonBase(narrow, *tail, 10, 30);
  EXPECT_EQ(PixelAt(narrow, 0, 29), PixelAt(*tail, 5, 9));
}

}  // namespace
}  // namespace table::testing
