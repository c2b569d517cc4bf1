/*
 * Tests ClipBlt, which fits a source rectangle, a position, an optional stretch size, a base point
 * and a clip onto a destination. It reports the visible destination rectangle, the source
 * rectangle, the clip, whether the drawing is unscaled, and the stepping terms a stretching worker
 * follows. UnclippedColumn defines which source column an unclipped stretch reads. Walk replays
 * the stepping rule from a ClipResult, so the tests can compare the columns a worker would read
 * against that definition. Placement turns optional arguments into the null-or-set pointers of a
 * BltInfo. The last test checks ClipBlt against a recomputation from the definitions over many
 * random inputs.
 */
#include "sdk/draw/clip_blt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

// Lets gtest show RECT values in failure messages as (left, top, right, bottom).
void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace clip_blt_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// The column an unclipped stretch of `sourceWidth` over `drawnWidth` reads
// for drawn column j: the stretch spreads the source evenly, each drawn
// column taking the source column its right part falls into.
int UnclippedColumn(int sourceWidth, int drawnWidth, int j) {
  // When the ratio is exact, drawn column j reads j times that ratio. Otherwise it reads floor((j
  // x sourceWidth + remainder - 1) / drawnWidth). For example, 3 over 4 gives remainder 3, so j =
  // 3 reads (9 + 2) / 4 = 2.
  const int remainder = sourceWidth % drawnWidth;
  if (remainder == 0) {
    return j * (sourceWidth / drawnWidth);
  }
  // Computed in 64 bits because j x sourceWidth reaches about 10^11 in the far-off test.
  return static_cast<int>((std::int64_t{j} * sourceWidth + remainder - 1) / drawnWidth);
}

// The columns a worker reads along one axis, following the stepping rule.
std::vector<int> Walk(int first, int error, int remainder, int divisor, int step, int count) {
  // Each step adds remainder to error. Once error reaches 0, the position moves one extra column
  // before it is recorded, and divisor is taken back afterwards. For example, first 0, error -2,
  // remainder 1, divisor 2, step 1 and count 3 give columns 0, 2, 3.
  std::vector<int> columns;
  int position = first;
  for (int i = 0; i < count; ++i) {
    error += remainder;
    const bool carry = error >= 0;
    if (carry) {
      ++position;
    }
    columns.push_back(position);
    position += step;
    if (carry) {
      error -= divisor;
    }
  }
  return columns;
}

std::vector<int> WalkColumns(const ClipResult& r) {
  // Walks as many columns as the visible rectangle is wide.
  return Walk(r.src.left, r.xError, r.xRemainder, r.xDivisor, r.xStep, r.dst.right - r.dst.left);
}

std::vector<int> WalkRows(const ClipResult& r) {
  return Walk(r.src.top, r.yError, r.yRemainder, r.yDivisor, r.yStep, r.dst.bottom - r.dst.top);
}

struct Placement {
  // An unset member becomes a null pointer in Info, which selects ClipBlt's default for that
  // argument.
  std::optional<POINT> point = std::nullopt;
  std::optional<SIZE> size = std::nullopt;
  std::optional<RECT> source = std::nullopt;
  std::optional<RECT> clip = std::nullopt;
  BasePoint basePoint = BP_LEFT_TOP;

  // The pointers point into this Placement, so the BltInfo is valid only while the Placement
  // lives; Clip keeps it alive across the call.
  BltInfo Info() const {
    return BltInfo{point ? &*point : nullptr, size ? &*size : nullptr, source ? &*source : nullptr,
                   clip ? &*clip : nullptr, basePoint};
  }
};

int Clip(SIZE destination, SIZE source, const Placement& placement, ClipResult* out) {
  const BltInfo info = placement.Info();
  return ClipBlt(destination, source, info, out);
}

TEST(ClipBlt, UnclippedStretchSpreadsTheSource) {
  struct Case {
    int sourceWidth;
    int drawnWidth;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {3, 4, {0, 1, 2, 2}},
      {10, 20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
      {15, 10, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13}},
      {20, 10, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
      {2, 5, {0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceWidth << " -> " << c.drawnWidth);
    Placement p;
    // A height of 3 from a 1-row source keeps every case stretched, so the column walk is always
    // the one used.
    p.size = SIZE{c.drawnWidth, 3};
    ClipResult r{};
    ASSERT_EQ(Clip({100, 100}, {c.sourceWidth, 1}, p, &r), 0);
    EXPECT_EQ(r.unscaled, 0);
    EXPECT_EQ(WalkColumns(r), c.columns);
    for (int j = 0; j < c.drawnWidth; ++j) {
      EXPECT_EQ(UnclippedColumn(c.sourceWidth, c.drawnWidth, j), c.columns[j]);
    }
  }
}

TEST(ClipBlt, Placements) {
  struct Case {
    const char* name;
    SIZE destination;
    SIZE source;
    Placement placement;
    RECT src;
    RECT dst;
    RECT clip;
  };
  // Centre subtracts half the size rounded down: 10 - (5 >> 1) = 8 and 10 - (3 >> 1) = 9.
  // Right-bottom subtracts the full size: 10 - 5 = 5 and 10 - 3 = 7.
  const Case cases[] = {
      {"source rectangle cut to the source, drawing not shifted", {200, 200}, {100, 100},
       {POINT{7, 9}, std::nullopt, RECT{-10, 0, 50, 50}, std::nullopt, BP_LEFT_TOP},
       {0, 0, 50, 50}, {7, 9, 57, 59}, {0, 0, 200, 200}},
      {"centre base point uses halves", {100, 100}, {5, 3},
       {POINT{10, 10}, std::nullopt, std::nullopt, std::nullopt, BP_CENTER},
       {0, 0, 5, 3}, {8, 9, 13, 12}, {0, 0, 100, 100}},
      {"right bottom base point", {100, 100}, {5, 3},
       {POINT{10, 10}, std::nullopt, std::nullopt, std::nullopt, BP_RIGHT_BOTTOM},
       {0, 0, 5, 3}, {5, 7, 10, 10}, {0, 0, 100, 100}},
      {"unknown base point is left top", {100, 100}, {5, 3},
       {POINT{10, 10}, std::nullopt, std::nullopt, std::nullopt, static_cast<BasePoint>(9)},
       {0, 0, 5, 3}, {10, 10, 15, 13}, {0, 0, 100, 100}},
      {"oversized clip is the whole destination", {64, 48}, {100, 100},
       {POINT{-10, -20}, std::nullopt, std::nullopt, RECT{-20, -20, 5000, 5000}, BP_LEFT_TOP},
       {10, 20, 74, 68}, {0, 0, 64, 48}, {0, 0, 64, 48}},
      {"unscaled at x = -3 starts at column 3", {100, 100}, {50, 50},
       {POINT{-3, 0}, std::nullopt, RECT{5, 5, 25, 25}, std::nullopt, BP_LEFT_TOP},
       {8, 5, 25, 25}, {0, 0, 17, 20}, {0, 0, 100, 100}},
      {"size equal to the source takes the unscaled path", {100, 100}, {10, 10},
       {POINT{95, 96}, SIZE{10, 10}, std::nullopt, std::nullopt, BP_LEFT_TOP},
       {0, 0, 5, 4}, {95, 96, 100, 100}, {0, 0, 100, 100}},
      {"clip rectangle inside the destination", {100, 100}, {10, 10},
       {POINT{0, 0}, std::nullopt, std::nullopt, RECT{2, 3, 6, 8}, BP_LEFT_TOP},
       {2, 3, 6, 8}, {2, 3, 6, 8}, {2, 3, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipResult r{};
    ASSERT_EQ(Clip(c.destination, c.source, c.placement, &r), 0);
    // Every case here draws at source size, so src and dst have equal extents.
    EXPECT_EQ(r.unscaled, 1);
    EXPECT_EQ(r.src, c.src);
    EXPECT_EQ(r.dst, c.dst);
    EXPECT_EQ(r.clip, c.clip);
  }
}

TEST(ClipBlt, NothingVisible) {
  struct Case {
    const char* name;
    Placement placement;
  };
  const Case cases[] = {
      {"source rectangle outside the source", {POINT{0, 0}, std::nullopt, RECT{100, 0, 150, 50}}},
      {"empty source rectangle", {POINT{0, 0}, std::nullopt, RECT{5, 5, 5, 9}}},
      {"inverted source rectangle", {POINT{0, 0}, std::nullopt, RECT{9, 5, 5, 9}}},
      {"unscaled, outside the clip", {POINT{0, 0}, std::nullopt, std::nullopt, RECT{50, 50, 60, 60}}},
      {"unscaled, right of the destination", {POINT{100, 0}}},
      {"stretched, below the destination", {POINT{0, 100}, SIZE{20, 20}}},
      {"stretched, left of the clip", {POINT{-40, 0}, SIZE{40, 20}}},
      {"stretched, inverted clip", {POINT{0, 0}, SIZE{20, 20}, std::nullopt, RECT{10, 0, 5, 20}}},
      {"zero width", {POINT{0, 0}, SIZE{0, 10}}},
      {"zero height", {POINT{0, 0}, SIZE{10, 0}}},
      {"negative width", {POINT{50, 50}, SIZE{-10, 10}}},
      {"negative height", {POINT{50, 50}, SIZE{10, -10}}},
      {"far off, huge stretch", {POINT{-2000000000, 0}, SIZE{2000000000, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipResult r{};
    // All cases use a 100x100 destination and a 50x50 source, and each must answer 1.
    EXPECT_EQ(Clip({100, 100}, {50, 50}, c.placement, &r), 1);
  }
}

TEST(ClipBlt, ClippedStretchReadsTheUnclippedColumns) {
  // 10 columns drawn 20 wide from x = -5: the first visible column reads 2.
  Placement p;
  p.point = POINT{-5, 0};
  p.size = SIZE{20, 10};
  ClipResult r{};
  ASSERT_EQ(Clip({100, 100}, {10, 10}, p, &r), 0);
  EXPECT_EQ(r.dst.left, 0);
  // 10 over 20 leaves remainder 10, so column j reads (10j + 9) / 20. The first visible column is
  // j = 5, which reads 59 / 20 = 2, and j = 6 reads 3.
  EXPECT_EQ(WalkColumns(r), (std::vector<int>{2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}));

  // 1:1 across, stretched down, one column clipped: the first visible
  // column is source column 1 (the error reaches exactly 0 there).
  p.point = POINT{-1, 0};
  p.size = SIZE{2, 7};
  ASSERT_EQ(Clip({100, 100}, {2, 3}, p, &r), 0);
  EXPECT_EQ(WalkColumns(r), std::vector<int>{1});
}

TEST(ClipBlt, FarOffPlacementsDoNotOverflow) {
  // The error term of a column clipped two thousand million cells in.
  Placement p;
  p.point = POINT{-2000000000, 0};
  // Starting at -2000000000, a 2000000010-wide drawing leaves exactly 10 columns visible on
  // screen.
  p.size = SIZE{2000000010, 4};
  ClipResult r{};
  ASSERT_EQ(Clip({100, 100}, {50, 2}, p, &r), 0);
  const std::vector<int> columns = WalkColumns(r);
  ASSERT_EQ(columns.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(columns[i], UnclippedColumn(50, 2000000010, 2000000000 + i)) << i;
  }
}

// For random sources, placements, base points and clips: exactly the
// pixels of the drawn rectangle inside the clip are visible, and each reads
// the source pixel the unclipped drawing reads there, inside the source
// rectangle.
TEST(ClipBlt, ClippedWalkEqualsUnclippedWalk) {
  // The fixed seed makes any failing iteration repeatable.
  std::mt19937 random(20261214);
  auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int iteration = 0; iteration < 20000; ++iteration) {
    const SIZE destination{uniform(1, 40), uniform(1, 40)};
    const SIZE source{uniform(1, 30), uniform(1, 30)};
    Placement p;
    // Each argument is left unset in some iterations so that its default is covered as well.
    if (uniform(0, 3) != 0) {
      const int left = uniform(-5, source.cx);
      const int top = uniform(-5, source.cy);
      p.source = RECT{left, top, left + uniform(0, 35), top + uniform(0, 35)};
    }
    if (uniform(0, 5) != 0) {
      p.point = POINT{uniform(-60, 60), uniform(-60, 60)};
    }
    if (uniform(0, 3) != 0) {
      p.size = SIZE{uniform(-2, 70), uniform(-2, 70)};
    }
    if (uniform(0, 2) != 0) {
      const int left = uniform(-10, 45);
      const int top = uniform(-10, 45);
      p.clip = RECT{left, top, left + uniform(-3, 50), top + uniform(-3, 50)};
    }
    // -1 and 9 fall outside the named base points, which the expectation treats as left-top.
    p.basePoint = static_cast<BasePoint>(uniform(-1, 9));
    SCOPED_TRACE(testing::Message() << "iteration " << iteration);

    // The expectation, from the definitions.
    RECT cut{0, 0, source.cx, source.cy};
    // cut is the requested source rectangle limited to the source. It may be empty or inverted,
    // which makes sw or sh at most 0.
    if (p.source) {
      cut = RECT{std::max(cut.left, p.source->left), std::max(cut.top, p.source->top),
                 std::min(cut.right, p.source->right), std::min(cut.bottom, p.source->bottom)};
    }
    const int sw = cut.right - cut.left;
    const int sh = cut.bottom - cut.top;
    const int w = p.size ? p.size->cx : sw;
    const int h = p.size ? p.size->cy : sh;
    // Base point b has a horizontal part of b % 3 and a vertical part of b / 3. A part of 0
    // subtracts nothing, 1 subtracts half the size rounded down, and 2 subtracts the whole size.
    const int halves[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    const bool named = p.basePoint >= 0 && p.basePoint <= 8;
    const int hx = named ? halves[p.basePoint][0] : 0;
    const int hy = named ? halves[p.basePoint][1] : 0;
    const int x0 = (p.point ? p.point->x : 0) - (hx == 1 ? w >> 1 : hx == 2 ? w : 0);
    const int y0 = (p.point ? p.point->y : 0) - (hy == 1 ? h >> 1 : hy == 2 ? h : 0);
    RECT clip{0, 0, destination.cx, destination.cy};
    // The clip is limited to the destination, but it is not reordered, so an inverted clip stays
    // inverted and shows nothing.
    if (p.clip) {
      clip = RECT{std::max(p.clip->left, 0), std::max(p.clip->top, 0),
                  std::min(p.clip->right, destination.cx), std::min(p.clip->bottom, destination.cy)};
    }
    const RECT visible{std::max(x0, clip.left), std::max(y0, clip.top),
                       std::min(x0 + w, clip.right), std::min(y0 + h, clip.bottom)};
    // Nothing is drawn when the cut or the drawn size is empty, or when the drawn rectangle misses
    // the clip.
    const bool anything = sw > 0 && sh > 0 && w > 0 && h > 0 && visible.left < visible.right &&
                          visible.top < visible.bottom;

    ClipResult r{};
    const int answer = Clip(destination, source, p, &r);
    ASSERT_EQ(answer, anything ? 0 : 1);
    if (!anything) {
      continue;
    }
    ASSERT_EQ(r.dst, visible);
    ASSERT_EQ(r.clip, clip);
    // Drawing is unscaled only when the drawn size equals the cut size on both axes; otherwise the
    // stepping terms are used.
    const bool unscaled = w == sw && h == sh;
    ASSERT_EQ(r.unscaled, unscaled ? 1 : 0);
    std::vector<int> columns;
    std::vector<int> rows;
    if (unscaled) {
      ASSERT_EQ(r.src.right - r.src.left, visible.right - visible.left);
      ASSERT_EQ(r.src.bottom - r.src.top, visible.bottom - visible.top);
      for (int i = r.src.left; i < r.src.right; ++i) columns.push_back(i);
      for (int i = r.src.top; i < r.src.bottom; ++i) rows.push_back(i);
    } else {
      columns = WalkColumns(r);
      rows = WalkRows(r);
    }
    for (int x = visible.left; x < visible.right; ++x) {
      const int column = columns[x - visible.left];
      // Each visible column must read what the unclipped drawing reads at offset x - x0, and must
      // stay inside the cut.
      ASSERT_EQ(column, cut.left + UnclippedColumn(sw, w, x - x0)) << "x " << x;
      ASSERT_TRUE(column >= cut.left && column < cut.right);
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
      const int row = rows[y - visible.top];
      ASSERT_EQ(row, cut.top + UnclippedColumn(sh, h, y - y0)) << "y " << y;
      ASSERT_TRUE(row >= cut.top && row < cut.bottom);
    }
  }
}

}  // namespace
}  // namespace clip_blt_test
