#include "sdk/draw/surface_lock_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace surface_lock_guard_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

struct LockedSurface {
  LockedSurface() : memory(16, 0) {
    const SIZE size{2, 2};
    surface.Init(memory.data(), 8, &size, ST_XRGB8888);
    EXPECT_EQ(surface.Lock(), 0);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

TEST(CSurfaceLockGuard, UnlocksAtScopeEndAndWhenAnExceptionPasses) {
  LockedSurface plane;
  { const CSurfaceLockGuard guard(plane.surface); }
  EXPECT_FALSE(plane.surface.locked);

  ASSERT_EQ(plane.surface.Lock(), 0);
  EXPECT_THROW(
      {
        const CSurfaceLockGuard guard(plane.surface);
        throw std::runtime_error("worker failed");
      },
      std::runtime_error);
  EXPECT_FALSE(plane.surface.locked);
}

// Unlock throws on a surface that is not locked; the guard's destructor must
// not, or the process terminates.
TEST(CSurfaceLockGuard, LeavesASurfaceUnlockedInItsScopeAlone) {
  LockedSurface plane;
  {
    const CSurfaceLockGuard guard(plane.surface);
    plane.surface.Unlock();
  }
  EXPECT_FALSE(plane.surface.locked);
  EXPECT_EQ(plane.surface.Lock(), 0);  // the lock state is still consistent
}

}  // namespace
}  // namespace surface_lock_guard_test
