/*
 * Tests the region type and the GDI handle calls built on it. Rectangles and rounded rectangles
 * are built, combined with the four set operations, and checked by drawing them into a character
 * grid, by their bounds and by whether they reduce to one rectangle. The last test works through
 * HRGN handles: it checks the complexity code each call returns, the errors for a missing source,
 * an unknown mode or a deleted handle, and that a stock object survives DeleteObject.
 */
#include <gtest/gtest.h>

#include "platform/gdi32.h"
#include "platform/gdi/region.h"

namespace platform {
namespace {

// Draws a region inside a small grid, one character per pixel.
std::string Picture(const Region& region, int width, int height) {
  std::string out;
  for (int y = 0; y < height; ++y) {
    // A pixel is '#' where Contains is true, and each row ends in a newline, so a 6 by 4 grid is
    // 28 characters.
    for (int x = 0; x < width; ++x) out += region.Contains(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(RegionTest, CombiningTwoOverlappingRectangles) {
  const Region a = Region::Rectangle(0, 0, 4, 3);
  const Region b = Region::Rectangle(2, 1, 6, 4);
  struct Case {
    Region::Op op;
    const char* picture;
  };
  // a spans x 0..3 and y 0..2, and b spans x 2..5 and y 1..3, with right and bottom exclusive, so
  // AND keeps columns 2 and 3 of rows 1 and 2.
  const Case cases[] = {
      {Region::Op::kAnd, "......\n..##..\n..##..\n......\n"},
      {Region::Op::kOr, "####..\n######\n######\n..####\n"},
      {Region::Op::kXor, "####..\n##..##\n##..##\n..####\n"},
      {Region::Op::kDiff, "####..\n##....\n##....\n......\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Picture(Region::Combine(a, b, c.op), 6, 4), c.picture)
        << "op " << static_cast<int>(c.op);
  }
}

TEST(RegionTest, EqualShapesHaveEqualBandsAndBounds) {
  // Two halves joined again are one rectangle, not two bands.
  const Region joined = Region::Combine(Region::Rectangle(0, 0, 10, 5),
                                        Region::Rectangle(0, 5, 10, 10), Region::Op::kOr);
  EXPECT_TRUE(joined.IsRectangle());
  EXPECT_EQ(joined.Bounds(), (RECT{0, 0, 10, 10}));
  // Equal left and right edges give an empty region even though the height is nonzero.
  EXPECT_TRUE(Region::Rectangle(5, 5, 5, 9).IsEmpty());
  EXPECT_EQ(Region::Rectangle(9, 8, 1, 2).Bounds(), (RECT{1, 2, 9, 8})) << "corners in any order";
}

TEST(RegionTest, RoundRectangleCutsItsCorners) {
  // A corner ellipse as large as the rectangle turns the whole shape into an ellipse.
  const Region round = Region::RoundRectangle(0, 0, 8, 6, 8, 6);  // an ellipse
  EXPECT_EQ(Picture(round, 8, 6),
            "..####..\n"
            ".######.\n"
            "########\n"
            "########\n"
            ".######.\n"
            "..####..\n");
  EXPECT_EQ(round.Bounds(), (RECT{0, 0, 8, 6}));
  EXPECT_TRUE(Region::RoundRectangle(0, 0, 8, 6, 0, 0).IsRectangle());
}

TEST(RegionTest, GdiHandlesCombineAndReportComplexity) {
  HRGN target = CreateRectRgn(0, 0, 0, 0);
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // Two overlapping squares joined are not one rectangle, so the result is complex, while their
  // overlap is the single square from 5 to 10.
  EXPECT_EQ(CombineRgn(target, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(target, a, b, RGN_AND), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(GetRgnBox(target, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
  EXPECT_EQ(CombineRgn(target, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(target, b, nullptr, RGN_COPY), SIMPLEREGION);
  // RGN_OR needs a second source, so a null one fails.
  EXPECT_EQ(CombineRgn(target, a, nullptr, RGN_OR), RGN_ERROR);
  EXPECT_EQ(CombineRgn(target, a, b, 99), RGN_ERROR);

  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a)) << "already deleted";
  EXPECT_EQ(CombineRgn(target, a, b, RGN_OR), RGN_ERROR);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_TRUE(DeleteObject(target));
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  ASSERT_NE(black, nullptr);
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), black) << "stock objects outlive DeleteObject";
}

}  // namespace
}  // namespace platform
