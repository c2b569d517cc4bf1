/*
 * Checks CSurfaceInfo's pixel reads for every surface type, its Lock and Unlock pairing with and
 * without a lock callback, how Init treats lock state and keys, and how ClipRect clamps. Each test
 * builds small surfaces over byte buffers it owns. GetPixel locks and unlocks around its own read,
 * so the pixel tests also check that locked is back to 0 afterwards.
 */
#include "sdk/draw/surface_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdk/core/exceptions.h"

namespace surface_info_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;

// A 2 x 2 surface of `type` with padded rows; pixel (1, 1) holds `pixel`.
struct Fixture {
  // Two rows of kPitch bytes are filled with 0xCC, so any byte a case leaves unset is not zero.
  // The pixel bytes go at offset kPitch + BytesPerPixel(type); for a 4-byte type that is bytes 15
  // to 18 of the 22.
  explicit Fixture(int type, std::vector<std::uint8_t> pixel = {}) : memory(2 * kPitch, 0xCC) {
    const int bytes = BytesPerPixel(type);
    for (std::size_t i = 0; i < pixel.size(); ++i) {
      memory[kPitch + bytes + i] = pixel[i];
    }
    const SIZE size{2, 2};
    surface.Init(memory.data(), kPitch, &size, static_cast<SurfaceType>(type));
  }
  // An odd pitch leaves padding after each row: 3 bytes for 4-byte types. A read that stepped rows
  // by width times bytes per pixel would hit the 0xCC filler instead of the pixel.
  static constexpr int kPitch = 11;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

TEST(CSurfaceInfo, GetPixelOfEveryType) {
  struct Case {
    int type;
    std::vector<std::uint8_t> pixel;
    int answer;
    std::uint32_t out;
  };
  // For 565, the bytes 0x51, 0x8A read little-endian as 0x8A51. Its fields 17, 18 and 17 are
  // shifted left by 3, 2 and 3 into 0x88, 0x48 and 0x88, with the low bits zero. In the 16-bit
  // alpha types the third byte shifted left by 4 is alpha (0x0F gives 0xF0), and the fourth byte
  // is ignored.
  const Case cases[] = {
      {ST_NONE, {}, -2, 0},
      {ST_UNKNOWN, {}, -2, 0},
      {ST_8BPP, {0x37}, 0, 0},
      {ST_RGB565, {0xFF, 0xFF}, 0, 0x00F8FCF8},
      {ST_RGB565, {0x51, 0x8A}, 0, 0x00884888},
      {ST_RGB555, {0xFF, 0x7F}, 0, 0x00F8F8F8},
      {ST_RGB555, {0xFF, 0xFF}, 0, 0x00F8F8F8},  // bit 15 is no channel
      {ST_RGB888, {0x17, 0x2E, 0xC5}, 0, 0x00C52E17},
      {ST_BGR888, {0xC5, 0x2E, 0x17}, 0, 0x00C52E17},
      {ST_XRGB8888, {0x17, 0x2E, 0xC5, 0x99}, 0, 0x00C52E17},
      {ST_XBGR8888, {0xC5, 0x2E, 0x17, 0x99}, 0, 0x00C52E17},
      {ST_HOLE, {}, -2, 0},
      {ST_RGB565_ALPHA, {0xFF, 0xFF, 0x0F, 0x77}, 0, 0xF0F8FCF8},
      {ST_RGB555_ALPHA, {0x5C, 0xAA, 0x09, 0x77}, 0, 0x905090E0},
      {ST_ARGB8888, {0x17, 0x2E, 0xC5, 0x80}, 0, 0x80C52E17},
      {ST_ABGR8888, {0xC5, 0x2E, 0x17, 0x80}, 0, 0x80C52E17},
      {14, {}, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Fixture f(c.type, c.pixel);
    // The sentinel shows that the -2 answers still write 0 to the output.
    std::uint32_t out = 0xDEADBEEF;
    EXPECT_EQ(f.surface.GetPixel(1, 1, &out), c.answer);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(f.surface.locked, 0);
  }
}

TEST(CSurfaceInfo, GetPixelFailures) {
  Fixture f(ST_ARGB8888);
  // Coordinates equal to the width or height of 2 are outside, as are negative ones.
  const int outside[][2] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}};
  for (const auto& point : outside) {
    std::uint32_t out = 0xDEADBEEF;
    EXPECT_EQ(f.surface.GetPixel(point[0], point[1], &out), -1);
    EXPECT_EQ(out, 0xDEADBEEF);
    EXPECT_EQ(f.surface.locked, 0);
  }

  // A surface that cannot be locked gives no pixel: a failure, not a 0.
  CSurfaceInfo uninitialised;
  std::uint32_t out = 0xDEADBEEF;
  EXPECT_EQ(uninitialised.GetPixel(0, 0, &out), -1);
  EXPECT_EQ(out, 0xDEADBEEF);
}

TEST(CSurfaceInfo, LockAndUnlock) {
  CSurfaceInfo surface;
  EXPECT_EQ(surface.Lock(), -1);
  EXPECT_EQ(surface.Unlock(), -1);
  EXPECT_EQ(surface.locked, 0);

  Fixture f(ST_RGB565);
  EXPECT_EQ(f.surface.Lock(), 0);
  EXPECT_EQ(f.surface.locked, 1);
  // A second Lock throws instead of returning a code, and the surface stays locked; a second
  // Unlock behaves the same way once the surface is unlocked.
  try {
    f.surface.Lock();
    FAIL() << "a second Lock must throw";
  } catch (const OKR::CRuntimeException& e) {
    EXPECT_EQ(e.GetMessageText(), "２重Lock(CSurfaceInfo::Lock)");
  }
  EXPECT_EQ(f.surface.locked, 1);
  EXPECT_EQ(f.surface.Unlock(), 0);
  EXPECT_EQ(f.surface.locked, 0);
  try {
    f.surface.Unlock();
    FAIL() << "a second Unlock must throw";
  } catch (const OKR::CRuntimeException& e) {
    EXPECT_EQ(e.GetMessageText(), "２重UnlockCSurfaceInfo::Unlock");
  }
  EXPECT_EQ(f.surface.locked, 0);
}

// A callback whose lock fails leaves the surface unlocked, so it can be
// locked again; the callback's answers pass through unchanged.
TEST(CSurfaceInfo, FailedLockCallbackLeavesTheSurfaceUnlocked) {
  struct Refusing : ISurfaceLock {
    int Lock() override { return refuse ? 5 : 0; }
    int Unlock() override { return 7; }
    bool refuse = true;
  };
  Fixture f(ST_RGB565);
  // The raw pointer is kept so refuse can be switched off after the callback is given to the
  // surface.
  auto* callback = new Refusing;
  f.surface.lockCallback = counted_ptr<ISurfaceLock>(callback, true);
  // The callback's 5 is returned unchanged and the surface stays unlocked, so GetPixel, which
  // needs the lock, answers -1.
  EXPECT_EQ(f.surface.Lock(), 5);
  EXPECT_EQ(f.surface.locked, 0);
  std::uint32_t out = 0xDEADBEEF;
  EXPECT_EQ(f.surface.GetPixel(0, 0, &out), -1);
  EXPECT_EQ(out, 0xDEADBEEF);
  callback->refuse = false;
  EXPECT_EQ(f.surface.Lock(), 0);
  EXPECT_EQ(f.surface.Unlock(), 7);
}

TEST(CSurfaceInfo, InitKeepsLockStateAndKeys) {
  Fixture f(ST_RGB565);
  f.surface.colorKey = 0x12345678;
  f.surface.fillColor = 0x00ABCDEF;
  ASSERT_EQ(f.surface.Lock(), 0);
  std::uint8_t other[16];
  const SIZE size{3, 1};
  // Init on a locked surface replaces the buffer, size and type, but keeps locked, colorKey and
  // fillColor.
  f.surface.Init(other, 16, &size, ST_XRGB8888);
  EXPECT_EQ(f.surface.locked, 1);
  EXPECT_EQ(f.surface.colorKey, 0x12345678u);
  EXPECT_EQ(f.surface.fillColor, 0x00ABCDEFu);
  EXPECT_EQ(f.surface.width, 3);
  EXPECT_EQ(f.surface.BytesPerPixel(), 4);
}

TEST(CSurfaceInfo, ClipRect) {
  std::uint8_t memory[64];
  CSurfaceInfo surface;
  const SIZE size{4, 4};
  surface.Init(memory, 16, &size, ST_XRGB8888);
  struct Case {
    const RECT* rect;
    RECT expected;
  };
  const RECT big{-5, -5, 10, 10};
  const RECT inside{1, 2, 3, 4};
  const RECT inverted{3, 3, 1, 1};
  // Here left and top stay as given while right and bottom clamp to 4, giving an empty rectangle
  // whose left exceeds its right.
  const RECT outside{6, 7, 9, 9};
  const Case cases[] = {
      {nullptr, {0, 0, 4, 4}},
      {&big, {0, 0, 4, 4}},
      {&inside, {1, 2, 3, 4}},
      {&inverted, {3, 3, 1, 1}},  // left as it is: callers test it
      {&outside, {6, 7, 4, 4}},
  };
  for (const Case& c : cases) {
    RECT out{99, 99, 99, 99};
    surface.ClipRect(&out, c.rect);
    EXPECT_TRUE(out == c.expected) << out.left << "," << out.top << "," << out.right << ","
                                   << out.bottom;
  }
}

}  // namespace
}  // namespace surface_info_test
