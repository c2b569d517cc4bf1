#include "game/render/sprite_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/render/sprite_set.h"
#include "tests/game/render/plane_fixture.h"

namespace table::testing {
namespace {

class SpriteRecords : public PlaneTest {
 protected:
  SpriteRecord Image(int x, int y, int subX, const char* tag = "") {
    SpriteRecord record;
    record.Setup(plane_.get(), x, y, 0, 3, SHADOW_NEAR, subX, 0, SPRITE_IMAGE, 0, 0, 0, 1, tag);
    return record;
  }
  bool Equal(const SpriteRecord& a, const SpriteRecord& b) const { return !less_(a, b) && !less_(b, a); }

  std::unique_ptr<CFastPlane> plane_ = MakeFilledPlane(8, 8, 0xFFFFFFFF);
  SpriteRecordLess less_;
};

TEST_F(SpriteRecords, SubPixelOffsetsTakeNoPartButTagsAndPositionsDo) {
  EXPECT_TRUE(Equal(Image(10, 20, 0), Image(10, 20, 0x8000)));
  EXPECT_FALSE(Equal(Image(10, 20, 0, "a"), Image(10, 20, 0, "b")));
  EXPECT_FALSE(Equal(Image(10, 20, 0, "a"), Image(10, 20, 0, "ab")));
  // Ordered by x first, then y.
  EXPECT_TRUE(less_(Image(10, 500, 0), Image(11, 0, 0)));
  EXPECT_TRUE(less_(Image(10, 20, 0), Image(10, 21, 0)));
}

TEST_F(SpriteRecords, KeysPackThePositionAndPositionsOffTheKeyRangeStillCompareApart) {
  const SpriteRecord record = Image(5, 6, 0);
  EXPECT_EQ(record.key1, (5u << 22 | 6u << 12 | 0u << 2 | SHADOW_NEAR));
  EXPECT_EQ(record.key2, 1u);
  // y 1024 spills into the x bits: the same keys as x 5, y 0, yet another sprite.
  const SpriteRecord spilled = Image(4, 1024, 0);
  const SpriteRecord other = Image(5, 0, 0);
  EXPECT_EQ(spilled.key1, other.key1);
  EXPECT_FALSE(Equal(spilled, other));
  EXPECT_FALSE(Equal(Image(-1, 0, 0), Image(0, -1, 0)));
}

TEST_F(SpriteRecords, SetUpGivesBoundsByKindAndNoneWithoutPixels) {
  SpriteRecord rect;
  rect.Setup(nullptr, 10, 20, 0, 0, 0, 0, 0, SPRITE_RECT, 30, 40, 0xFF000000, RECT_FILL, "");
  EXPECT_EQ(rect.bounds, (RECT{10, 20, 40, 60}));
  SpriteRecord plane;
  plane.Setup(plane_.get(), 10, 20, 1024 + 0, 0, 0, 0, 0, SPRITE_PLANE, 0, 0, 0, 1, "");
  EXPECT_EQ(plane.angle, 0);
  EXPECT_EQ(plane.bounds, (RECT{10, 20, 19, 29}));  // corners are pixel edges
  CFastPlane empty(nullptr);
  for (CFastPlane* missing : {&empty, static_cast<CFastPlane*>(nullptr)}) {
    SpriteRecord record;
    record.Setup(missing, 10, 20, 0, 0, 0, 0, 0, SPRITE_IMAGE, 0, 0, 0, 1, "");
    EXPECT_EQ(record.bounds, (RECT{0, 0, 0, 0}));
  }
}

TEST_F(SpriteRecords, TheSetFindsEqualRecordsKeepsOrderAndReusesFreedSlots) {
  CSpriteSet set;
  bool inserted = false;
  for (int x : {30, 10, 20}) set.FindOrInsert(Image(x, 0, 0), inserted);
  SpriteRecord& again = set.FindOrInsert(Image(10, 0, 0x1234), inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(again.subX, 0);  // the stored record stays as it was
  std::vector<int> xs;
  set.ForEach([&](SpriteRecord& r) { xs.push_back(r.x); });
  EXPECT_EQ(xs, (std::vector<int>{10, 20, 30}));
  set.RemoveIf([](const SpriteRecord& r) { return r.x == 20; });
  set.FindOrInsert(Image(25, 0, 0, "a tag longer than any short string"), inserted);
  EXPECT_TRUE(inserted);
  xs.clear();
  set.ForEach([&](SpriteRecord& r) { xs.push_back(r.x); });
  EXPECT_EQ(xs, (std::vector<int>{10, 25, 30}));
}

// Frames of lookups, as a screen adds its sprites: the same sprites in the
// same order, in another order, a frame without them (they go) and one
// that brings one back. A sprite is new exactly when the set does not hold
// it, whichever record the lookup of the frame before found.
TEST_F(SpriteRecords, LookupsFollowingTheLastFramesOrderFindTheSameRecordsAsASearch) {
  struct Frame {
    std::vector<int> xs;
    std::vector<bool> inserted;
  };
  const Frame frames[] = {
      {{30, 10, 20}, {true, true, true}}, {{30, 10, 20}, {false, false, false}},
      {{20, 30, 10}, {false, false, false}}, {{30, 40}, {false, true}},
      {{}, {}}, {{30, 30, 10}, {true, false, true}},
  };
  CSpriteSet set;
  for (const Frame& frame : frames) {
    set.StartFrame();
    std::vector<int> kept;
    for (std::size_t i = 0; i < frame.xs.size(); ++i) {
      bool inserted = false;
      SpriteRecord& record = set.FindOrInsert(Image(frame.xs[i], 0, 0), inserted);
      EXPECT_EQ(inserted, frame.inserted[i]) << "x " << frame.xs[i];
      EXPECT_EQ(record.x, frame.xs[i]);
      kept.push_back(frame.xs[i]);
    }
    // The sprites not looked up in the frame go, as the renderer drops them.
    set.RemoveIf([&](const SpriteRecord& r) { return std::ranges::find(kept, r.x) == kept.end(); });
    std::ranges::sort(kept);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    std::vector<int> xs;
    set.ForEach([&](SpriteRecord& r) { xs.push_back(r.x); });
    EXPECT_EQ(xs, kept);
  }
}

}  // namespace
}  // namespace table::testing
