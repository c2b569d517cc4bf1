/*
 * Checks WindowOption's default values and who deletes the region it carries. A copy or an
 * assignment shares the handle without owning it. A move passes ownership to the new record.
 * TakeRegion keeps the handle readable but gives up ownership, so whoever took it must delete it.
 * Setting a new region deletes an old region only if the record owned it.
 */
#include "sdk/core/window_option.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi32.h"

namespace tamskGameSDK3rd {
namespace {

// GetRgnBox answers RGN_ERROR for a handle that no longer names a region, so this tells whether a
// region has been deleted.
bool RegionExists(HRGN region) {
  RECT box;
  return GetRgnBox(region, &box) != RGN_ERROR;
}

TEST(WindowOption, Defaults) {
  const WindowOption option;
  EXPECT_EQ(option.caption, "TEST Application");
  EXPECT_EQ(option.class_name, "VOZIVEVIRIREZ");
  EXPECT_EQ(option.dialog_template, nullptr);
  EXPECT_EQ(option.width, 640);
  EXPECT_EQ(option.height, 480);
  EXPECT_EQ(option.style, 0x10CA0000u);
  EXPECT_EQ(option.GetRegion(), nullptr);
  EXPECT_TRUE(option.centre);
}

// However a record is copied, moved and destroyed, its region is deleted
// once, by the one record that owns it, and never after a window took it.
TEST(WindowOption, OnlyTheOwnerDeletesTheRegion) {
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  {
    WindowOption original;
    original.SetRegion(region);
    {
      const WindowOption copy(original);
      EXPECT_EQ(copy.GetRegion(), region);
      EXPECT_FALSE(copy.OwnsRegion());
    }
    // Destroying the copy, which does not own the region, left it in place.
    EXPECT_TRUE(RegionExists(region));
    WindowOption assigned;
    assigned = original;
    EXPECT_FALSE(assigned.OwnsRegion());
    WindowOption moved(std::move(original));
    EXPECT_TRUE(moved.OwnsRegion());
    EXPECT_FALSE(original.OwnsRegion());
  }
  // Only moved owned the region, and destroying it deleted the region.
  EXPECT_FALSE(RegionExists(region));

  HRGN applied = CreateRectRgn(0, 0, 5, 5);
  {
    WindowOption option;
    option.SetRegion(applied);
    // After TakeRegion the record still reports the handle but no longer deletes it, so the test
    // deletes it at the end.
    EXPECT_EQ(option.TakeRegion(), applied);
    EXPECT_EQ(option.GetRegion(), applied);
  }
  EXPECT_TRUE(RegionExists(applied));
  DeleteObject(applied);
}

TEST(WindowOption, ReplacingAnOwnedRegionDeletesTheOldOne) {
  HRGN first = CreateRectRgn(0, 0, 1, 1);
  HRGN second = CreateRectRgn(0, 0, 2, 2);
  WindowOption option;
  option.SetRegion(first);
  option.SetRegion(second);
  EXPECT_FALSE(RegionExists(first));
  EXPECT_TRUE(RegionExists(second));
}

}  // namespace
}  // namespace tamskGameSDK3rd
