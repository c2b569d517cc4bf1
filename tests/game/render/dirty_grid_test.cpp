/*
 * Tests of CDirtyGrid, which splits the screen into square cells and keeps a list of dirty
 * rectangles. AddRect grows each rectangle by the margins given, clips it to the screen and merges
 * it with any rectangle it overlaps. Reset marks the cells the list covers. Then AnyCellMarked
 * answers per cell, and ClipRect and ClipRectRaw cut a query rectangle against the list, using
 * drawing rectangles or stored ones.
 */
#include "game/render/dirty_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace table {
namespace {

// A 1024 x 768 screen in cells of 128 pixels: 8 columns and 6 rows.
CDirtyGrid ScreenGrid() {
  CDirtyGrid grid;
  grid.Setup(1024, 768, 128);
  return grid;
}

TEST(DirtyGrid, SetupRoundsTheColumnsUpToAPowerOfTwo) {
  struct Case {
    int w, h, stride, rows;
  };
  // Rows round up: 768 / 128 gives 6, 129 gives 2. Columns round up to a power of two: 1100 / 128
  // is 8.6, so 9 columns, then stride 16.
  const Case cases[] = {{1024, 768, 8, 6}, {1100, 768, 16, 6}, {128, 100, 1, 1}, {129, 129, 2, 2}};
  for (const Case& c : cases) {
    CDirtyGrid grid;
    grid.Setup(c.w, c.h, 128);
    EXPECT_EQ(grid.Stride(), c.stride) << c.w;
    EXPECT_EQ(grid.Rows(), c.rows) << c.h;
  }
}

TEST(DirtyGrid, ARectangleBridgingTwoMergesAllThreeAndEdgeSharingOnesStayApart) {
  CDirtyGrid grid = ScreenGrid();
  grid.AddRect({0, 0, 10, 10}, 0, 0);
  grid.AddRect({100, 0, 110, 10}, 0, 0);
  grid.AddRect({10, 0, 20, 10}, 0, 0);  // shares an edge with the first
  EXPECT_EQ(grid.Rects().size(), 3u);
  // Overlapping the first two and the one at x 100 merges all three into their bounds, though the
  // two at x 0 and x 10 only touched.
  grid.AddRect({5, 5, 105, 8}, 0, 0);
  EXPECT_EQ(grid.Rects(), (std::vector<RECT>{{0, 0, 110, 10}}));

  // A rectangle that grows into a third one through a merge absorbs it too,
  // though that one was passed over before the merge.
  CDirtyGrid chain = ScreenGrid();
  chain.AddRect({0, 0, 10, 10}, 0, 0);
  chain.AddRect({0, 40, 10, 50}, 0, 0);
  chain.AddRect({20, 0, 30, 45}, 0, 0);
  // The fourth overlaps 0..10 and 20..30, merging to 0..30 by 0..45, which now overlaps the one at
  // y 40..50, so that one is absorbed too.
  chain.AddRect({5, 0, 25, 5}, 0, 0);
  EXPECT_EQ(chain.Rects(), (std::vector<RECT>{{0, 0, 30, 50}}));
}

TEST(DirtyGrid, MarginsAreClippedToTheScreenAndDrawingTakesThemBackOnTheLeftAndTop) {
  struct Case {
    int left;
    int storedLeft;
    int drawingLeft;
  };
  // With margin 8, left 5 grows to -3 and clips to 0; left 12 grows to 4; left 20 grows to 12, and
  // drawing adds the 8 back to give 20.
  const Case cases[] = {{5, 0, 0}, {12, 4, 4}, {20, 12, 20}};
  for (const Case& c : cases) {
    CDirtyGrid grid = ScreenGrid();
    grid.AddRect({c.left, c.left, 1020, 760}, 8, 8);
    ASSERT_EQ(grid.Rects().size(), 1u);
    const RECT stored = grid.Rects()[0];
    EXPECT_EQ(stored, (RECT{c.storedLeft, c.storedLeft, 1024, 768})) << c.left;
    EXPECT_EQ(CDirtyGrid::DrawingRect(stored), (RECT{c.drawingLeft, c.drawingLeft, 1024, 768})) << c.left;
  }
  // A sprite wholly off the screen leaves nothing to redraw.
  CDirtyGrid grid = ScreenGrid();
  grid.AddRect({1100, 10, 1200, 20}, 8, 8);
  // After margins the first still starts past x 1024, and the second still ends above y 0 (-20 + 8
  // = -12).
  grid.AddRect({10, -50, 20, -20}, 8, 8);
  EXPECT_TRUE(grid.Rects().empty());
}

TEST(DirtyGrid, CellsAnswerForTheListAndPiecesComeInListOrder) {
  CDirtyGrid grid = ScreenGrid();
  grid.AddRect({300, 300, 340, 340}, 8, 8);  // stored 292..348, drawing 300..348
  grid.AddRect({10, 10, 30, 30}, 0, 0);
  grid.Reset();
  // The point lies in cell (2, 2), which the stored 292..348 rectangle reaches.
  EXPECT_TRUE(grid.AnyCellMarked({256, 256, 257, 257}));
  EXPECT_FALSE(grid.AnyCellMarked({600, 600, 700, 700}));
  EXPECT_FALSE(grid.AnyCellMarked({300, 300, 300, 400}));  // empty
  EXPECT_FALSE(grid.AnyCellMarked({340, 300, 200, 400}));  // inverted
  EXPECT_FALSE(grid.AnyCellMarked({-300, -300, -200, -200}));

  std::vector<RECT> pieces;
  EXPECT_TRUE(grid.ClipRect({0, 0, 400, 400}, pieces));
  // The second was added with no margins, stored as 10..30, yet it draws from 18, since
  // DrawingRect sees only the stored rectangle.
  EXPECT_EQ(pieces, (std::vector<RECT>{{300, 300, 348, 348}, {18, 18, 30, 30}}));
  EXPECT_TRUE(grid.ClipRectRaw({0, 0, 400, 400}, pieces));
  EXPECT_EQ(pieces, (std::vector<RECT>{{292, 292, 348, 348}, {10, 10, 30, 30}}));
  // In a marked cell but outside the drawing rectangle: only the stored one reaches.
  EXPECT_FALSE(grid.ClipRect({290, 290, 299, 299}, pieces));
  EXPECT_TRUE(pieces.empty());
  EXPECT_TRUE(grid.ClipRectRaw({290, 290, 299, 299}, pieces));
  EXPECT_EQ(pieces, (std::vector<RECT>{{292, 292, 299, 299}}));
  EXPECT_FALSE(grid.ClipRect({600, 600, 700, 700}, pieces));
}

}  // namespace
}  // namespace table
