/*
 * Tests CDIBPlane against GDI. Create builds a pixel section whose surface description (pitch,
 * format, pixel pointer) must agree with what GDI draws into, and a refused size or depth must
 * leave the plane with no pixels. LoadFile draws a named memory block through GDI, and CopyFromDC
 * copies a rectangle out of another context. Each fixture buffer is registered under a name before
 * it is loaded and unregistered afterwards, so it must stay alive across the load.
 */
#include "sdk/draw/dib_plane.h"

#include <gtest/gtest.h>

#include "image_fixtures.h"
#include "platform/gdi32.h"

namespace dib_plane_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;
using image_fixtures::Bytes;

TEST(CDIBPlane, CreateDescribesTheSectionForEachDepth) {
  struct Case {
    int width, height, bits;
    bool alpha;
    int pitch;
    SurfaceType type;
    int deviceBits;
  };
  // Pitch is the row size rounded up to four bytes: 3 pixels at 24 bits is 9 bytes, padded to 12;
  // at 15 bits it is 6, padded to 8; 5 pixels at 8 bits is 5, padded to 8. A 16-bit request with
  // alpha is built as 32 bits, so it takes 12 bytes and GDI reports 32.
  const Case cases[] = {
      {3, 2, 24, false, 12, ST_RGB888, 24},   {3, 2, 16, true, 12, ST_ARGB8888, 32},
      {3, 2, 32, false, 12, ST_XRGB8888, 32}, {3, 2, 15, false, 8, ST_RGB555, 16},
      {5, 1, 8, false, 8, ST_UNKNOWN, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    CDIBPlane plane;
    ASSERT_EQ(plane.Create(c.width, c.height, c.bits, c.alpha), 0);
    const CSurfaceInfo* surface = plane.GetSurfaceInfo();
    EXPECT_EQ(surface->pitch, c.pitch);
    EXPECT_EQ(surface->type, c.type);
    EXPECT_EQ(surface->pixels, plane.GetBits());
    EXPECT_EQ(GetDeviceCaps(plane.GetDC(), BITSPIXEL), c.deviceBits);
    // The surface and GDI see the same pixels, top row first.
    SetPixel(plane.GetDC(), 0, 0, RGB(255, 255, 255));
    EXPECT_NE(surface->pixels[0], 0);
  }
  // The 8-bit table names the static colours by their index in red.
  CDIBPlane palette;
  ASSERT_EQ(palette.Create(1, 1, 8, false), 0);
  // SetPixel answers the colour it actually stored, so an exact echo of this red shows the 8-bit
  // palette holds it.
  EXPECT_EQ(SetPixel(palette.GetDC(), 0, 0, RGB(250, 0, 0)), RGB(250, 0, 0));
}

TEST(CDIBPlane, RefusedSizesLeaveItReleased) {
  CDIBPlane plane;
  ASSERT_EQ(plane.Create(2, 2, 24, false), 0);
  // Each refused size comes after a good 2x2 Create, so the checks show that a failed Create also
  // drops the earlier section: GetSize fails without writing its outputs, no pixels remain and the
  // surface reads uninitialised.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, -1}, std::pair{16385, 1}}) {
    EXPECT_EQ(plane.Create(w, h, 32, false), 1);
    int width = 77, height = 88;
    EXPECT_EQ(plane.GetSize(&width, &height), 1);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 88);
    EXPECT_EQ(plane.GetBits(), nullptr);
    EXPECT_EQ(plane.GetSurfaceInfo()->initialized, 0);
  }
  // A 12-bit depth is refused with the same 1.
  EXPECT_EQ(plane.Create(2, 2, 12, false), 1);
}

TEST(CDIBPlane, LoadFileDrawsThePictureThroughGdi) {
  // A 1-bit BMP: only GDI reads it.
  const Bytes bmp = image_fixtures::Bmp(2, 1, 1, {0x40, 0, 0, 0}, {0, 0, 255, 0, 0, 255, 0, 0});
  const std::string name =
      RegisterMemoryBlock(bmp.data(), static_cast<std::uint32_t>(bmp.size()));
  CDIBPlane plane;
  EXPECT_EQ(plane.LoadFile(name, 24), 0);
  int w = 0, h = 0;
  EXPECT_EQ(plane.GetSize(&w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(GetPixel(plane.GetDC(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(plane.GetDC(), 1, 0), RGB(0, 255, 0));
  UnregisterMemoryBlock(bmp.data());

  const Bytes notPicture(64, 'z');
  const std::string other =
      RegisterMemoryBlock(notPicture.data(), static_cast<std::uint32_t>(notPicture.size()));
  EXPECT_EQ(plane.LoadFile(other, 24), 1);
  UnregisterMemoryBlock(notPicture.data());
  // A PNG has a size but does not draw.
  const Bytes qva = image_fixtures::Qva(1, 1, 0, 4, {1, 2, 3, 4});
  const std::string decoded = RegisterMemoryBlock(qva.data(), static_cast<std::uint32_t>(qva.size()));
  // This answer of 4 differs from the 1 given for unrecognised bytes, so a caller can tell the two
  // failures apart.
  EXPECT_EQ(plane.LoadFile(decoded, 24), 4);
  UnregisterMemoryBlock(qva.data());
}

TEST(CDIBPlane, CopyFromDCReadsTheContextPixelByPixel) {
  CDIBPlane source;
  ASSERT_EQ(source.Create(4, 4, 32, false), 0);
  SetPixel(source.GetDC(), 2, 1, RGB(1, 2, 3));
  CDIBPlane copy;
  const RECT rect{1, 1, 3, 3};
  // The copy holds the 2x2 rectangle that starts at (1,1), so source pixel (2,1) lands at (1,0) in
  // the copy. A null rectangle is refused with 1.
  ASSERT_EQ(copy.CopyFromDC(source.GetDC(), &rect, 24), 0);
  EXPECT_EQ(GetPixel(copy.GetDC(), 1, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(copy.GetDC(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(copy.CopyFromDC(source.GetDC(), nullptr, 24), 1);
}

}  // namespace
}  // namespace dib_plane_test
