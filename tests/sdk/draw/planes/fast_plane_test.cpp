/*
 * Exercises CFastPlane on the fixture's 320 x 240 display: display-format and memory planes, size
 * limits, colour keys by value or by position, loading pictures from registered memory blocks, and
 * rebuilding after lost surfaces. The display keeps a list of planes that have pixels. Listed
 * counts a plane's entries there, so the tests check that creation adds one entry and release or
 * failure removes it. Pixel starts from a preset value, so a read that writes nothing shows as
 * that value.
 */
#include "sdk/draw/planes/fast_plane.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/file/memory_block.h"
#include "tests/sdk/draw/image_fixtures.h"
#include "tests/sdk/draw/planes/display_fixture.h"

namespace tamskGameSDK3rd::testing {
namespace {

using Draw::CFastPlane;

class FastPlane : public DisplayFixture {
 protected:
  int Listed(CFastPlane* plane) {
    const auto& planes = Display().GetPlanes();
    return static_cast<int>(std::count(planes.begin(), planes.end(), plane));
  }
  static std::uint32_t Pixel(CFastPlane& plane, int x, int y) {
    std::uint32_t color = 0xDEADBEEF;
    plane.GetSurfaceInfo()->GetPixel(x, y, &color);
    return color;
  }
};

// The new surface is zeroed, so the key read from its top-left pixel is 0. Resizing to the same
// size keeps the pixel buffer, and a failed Create leaves the plane unsized and unlisted.
TEST_F(FastPlane, CreateGivesAClearedSurfaceOfTheDisplayAndResizeKeepsAnEqualSize) {
  CFastPlane plane(&Display());
  ASSERT_EQ(plane.Create(40, 30, false), 0);
  ASSERT_NE(plane.GetDirectDrawSurface(), nullptr);
  EXPECT_EQ(plane.GetSurfaceType(), Draw::ST_XRGB8888);
  int w = 0;
  int h = 0;
  EXPECT_EQ(plane.GetSize(&w, &h), 0);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(plane.GetColorKey(), 0u);  // the cleared top-left pixel
  std::uint8_t* pixels = plane.GetSurfaceInfo()->pixels;
  EXPECT_EQ(plane.Resize(40, 30), 0);
  EXPECT_EQ(plane.GetSurfaceInfo()->pixels, pixels);
  EXPECT_EQ(plane.Resize(20, 10), 0);
  plane.GetSize(&w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(Listed(&plane), 1);

  EXPECT_EQ(plane.Create(0, 10, false), 1);
  EXPECT_EQ(plane.GetSize(&w, &h), 1);
  EXPECT_EQ(Listed(&plane), 0);
}

// 100 x 300 still gets a DirectDraw surface although it is taller than 240, because the height is
// checked against the width 320. 400 x 10 succeeds without a DirectDraw surface but keeps the
// display's format.
TEST_F(FastPlane, SizesAgainstTheDisplayKeepTheWidthComparisonOfTheHeight) {
  CFastPlane tall(&Display());
  ASSERT_EQ(tall.Create(100, 300, false), 0);  // taller than 240, not than 320
  EXPECT_NE(tall.GetDirectDrawSurface(), nullptr);
  CFastPlane wide(&Display());
  ASSERT_EQ(wide.Create(400, 10, false), 0);
  EXPECT_EQ(wide.GetDirectDrawSurface(), nullptr);
  EXPECT_EQ(wide.GetSurfaceType(), Draw::ST_XRGB8888);
  CFastPlane withAlpha(&Display());
  ASSERT_EQ(withAlpha.Create(8, 8, true), 0);
  EXPECT_TRUE(withAlpha.IsAlphaSurface());
  EXPECT_EQ(withAlpha.GetSurfaceType(), Draw::ST_ARGB8888);
}

// Before any mode is set there is no display format, so Create answers 1 and lists nothing.
TEST_F(FastPlane, BeforeTheFirstModeNoPlaneOfTheDisplayFormatIsMade) {
  CFastPlane plane(&Display(false));
  EXPECT_EQ(plane.Create(8, 8, false), 1);
  EXPECT_EQ(Listed(&plane), 0);
}

// Pitch is width times bytes per pixel, for example 4 x 4 = 16 for ARGB8888 and 3 x 2 = 6 for
// RGB565. Hole and 8-bit types, zero or negative sizes, and the 2^30 sides are all refused.
TEST_F(FastPlane, CreateDibMakesMemoryPlanesOfUsableTypesOnly) {
  struct Case {
    int w, h;
    Draw::SurfaceType type;
    int answer, pitch;
  };
  const Case cases[] = {
      {4, 4, Draw::ST_ARGB8888, 0, 16},
      {3, 2, Draw::ST_RGB565, 0, 6},
      {4, 4, Draw::ST_HOLE, 1, 0},
      {4, 4, Draw::ST_8BPP, 1, 0},
      {0, 4, Draw::ST_RGB565, 1, 0},
      {4, -3, Draw::ST_RGB565, 1, 0},
      {1 << 30, 1 << 30, Draw::ST_ARGB8888, 1, 0},  // sizes an image header may claim
  };
  Display();
  for (const Case& c : cases) {
    // A null display means the thread's display, which Display() made just above.
    CFastPlane plane(nullptr);  // the thread's display
    EXPECT_EQ(plane.CreateDIB(c.w, c.h, c.type), c.answer) << c.w << "x" << c.h << " " << c.type;
    EXPECT_EQ(Listed(&plane), c.answer == 0 ? 1 : 0);
    if (c.answer == 0) {
      EXPECT_EQ(plane.GetSurfaceInfo()->pitch, c.pitch);
      // Relies on every type from ST_RGB565_ALPHA on carrying alpha.
      EXPECT_EQ(plane.IsAlphaSurface(), c.type >= Draw::ST_RGB565_ALPHA);
    }
  }
}

TEST_F(FastPlane, ColourKeyByValueOrByPosition) {
  CFastPlane plane(&Display());
  ASSERT_EQ(plane.CreateDIB(4, 4, Draw::ST_ARGB8888), 0);
  auto* row = reinterpret_cast<std::uint32_t*>(plane.GetSurfaceInfo()->pixels);
  row[0] = 0x80102030u;
  row[1] = 0xFF405060u;
  // While the key is by position, UpdateColorKey re-reads the top-left pixel, alpha included.
  // After SetColorKey sets a key by value, neither a pixel change nor a load of the undefined name
  // moves it.
  EXPECT_EQ(plane.UpdateColorKey(), 0);
  EXPECT_EQ(plane.GetColorKey(), 0x80102030u);  // the top-left pixel with its alpha
  EXPECT_EQ(plane.SetColorKeyPos(1, 0), 0);
  EXPECT_EQ(plane.GetSurfaceInfo()->colorKey, 0xFF405060u);
  EXPECT_EQ(plane.SetColorKey(1, 2, 3), 0);
  EXPECT_EQ(plane.GetSurfaceInfo()->colorKey, 0x00010203u);
  row[0] = 0;
  EXPECT_EQ(plane.UpdateColorKey(), 0);
  EXPECT_EQ(plane.GetColorKey(), 0x00010203u);  // a key by value stays
  EXPECT_EQ(plane.LoadKeepColorKey("#notdefined#"), 0);
  EXPECT_EQ(plane.GetColorKey(), 0x00010203u);
}

TEST_F(FastPlane, LoadingTheUndefinedNameLeavesThePlaneEmpty) {
  CFastPlane plane(&Display());
  ASSERT_EQ(plane.Create(8, 8, false), 0);
  // "#notdefined#" answers success but leaves the plane without a size and unlisted. An unknown
  // file answers 1.
  EXPECT_EQ(plane.Load("#notdefined#"), 0);
  int w = 0;
  int h = 0;
  EXPECT_EQ(plane.GetSize(&w, &h), 1);
  EXPECT_EQ(Listed(&plane), 0);
  EXPECT_EQ(plane.Load("no such picture.bmp"), 1);
}

TEST_F(FastPlane, APictureLoadsIntoAnArgbPlaneKeyedOnItsTopLeftPixel) {
  // 2 x 2, 24 bits, bottom row first: top row red, green; bottom blue, white.
  const image_fixtures::Bytes picture = image_fixtures::Bmp(
      2, 2, 24, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
  const std::string name = RegisterMemoryBlock(picture.data(),
                                               static_cast<std::uint32_t>(picture.size()));
  CFastPlane plane(&Display());
  ASSERT_EQ(plane.Load(name), 0);
  EXPECT_EQ(plane.GetSurfaceType(), Draw::ST_ARGB8888);
  EXPECT_EQ(Listed(&plane), 1);
  EXPECT_EQ(Pixel(plane, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(plane, 0, 1), 0xFF0000FFu);
  EXPECT_EQ(plane.GetColorKey(), 0xFFFF0000u);

  // A key set by value survives a reload; a picture plane keeps its pixels
  // and its key by position through a lost display.
  plane.SetColorKey(0x00000000);
  ASSERT_EQ(plane.LoadKeepColorKey(name), 0);
  EXPECT_EQ(plane.GetColorKey(), 0u);
  plane.SetColorKeyPos(1, 1);
  // After a lost display, the picture is reloaded. The key by position at (1, 1) is read again
  // from the restored white pixel.
  platform::display::LoseAllSurfaces();
  ASSERT_EQ(Display().ChangeDisplay(false), 0);
  EXPECT_EQ(Pixel(plane, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(plane.GetColorKey(), 0xFFFFFFFFu);
  UnregisterMemoryBlock(picture.data());

  const image_fixtures::Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  const std::string textName = RegisterMemoryBlock(text.data(),
                                                   static_cast<std::uint32_t>(text.size()));
  // Bytes that are no picture answer 2.
  EXPECT_EQ(plane.Load(textName), 2);
  UnregisterMemoryBlock(text.data());
}

TEST_F(FastPlane, APictureOnlyGdiCanDrawComesThroughASection) {
  // 2 x 1 GIF: palette red, blue; pixels blue, red.
  const image_fixtures::Bytes picture =
      image_fixtures::Gif(2, 1, {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0}, {1, 0});
  const std::string name = RegisterMemoryBlock(picture.data(),
                                               static_cast<std::uint32_t>(picture.size()));
  CFastPlane plane(&Display());
  // The block is unregistered right after Load, and the pixels read afterwards still come from the
  // plane. The mask drops alpha; palette index 1 is blue and index 0 is red.
  EXPECT_EQ(plane.Load(name), 0);
  UnregisterMemoryBlock(picture.data());
  EXPECT_EQ(plane.GetSurfaceType(), Draw::ST_ARGB8888);
  EXPECT_EQ(Pixel(plane, 0, 0) & 0x00FFFFFFu, 0x000000FFu);
  EXPECT_EQ(Pixel(plane, 1, 0) & 0x00FFFFFFu, 0x00FF0000u);
}

TEST_F(FastPlane, PlanesWithPixelsAreListedOnceUntilReleasedOrDestroyed) {
  Draw::CFastDraw& display = Display();
  const std::size_t before = display.GetPlanes().size();
  {
    CFastPlane plane(nullptr);
    ASSERT_EQ(plane.Create(8, 8, false), 0);
    ASSERT_EQ(plane.CreateDIB(8, 8, Draw::ST_RGB565), 0);
    // Creating again keeps a single listing. A second Release still answers 0, and the empty
    // plane's surface is not initialised.
    ASSERT_EQ(plane.Create(8, 8, true), 0);
    EXPECT_EQ(Listed(&plane), 1);
    EXPECT_EQ(plane.Release(), 0);
    EXPECT_EQ(Listed(&plane), 0);
    EXPECT_EQ(plane.Release(), 0);
    ASSERT_EQ(plane.Create(8, 8, false), 0);
    counted_ptr<Draw::CPlaneBase> empty = plane.CreateEmptyPlane();
    EXPECT_EQ(empty->GetSurfaceInfo()->initialized, 0);
  }
  // Destroying the plane takes it out of the display's list.
  EXPECT_EQ(display.GetPlanes().size(), before);
}

TEST_F(FastPlane, ARefusedSurfaceEndsTheGameThroughTheMemoryExit) {
  CFastPlane plane(&Display());
  platform::display::SetDeviceSwitches({.refuse_offscreen = true});
  EXPECT_THROW(plane.Create(8, 8, false), MemoryExit);
}

TEST_F(FastPlane, LostSurfacesAreRebuiltAtTheNextChange) {
  Draw::CFastDraw& display = Display();
  CFastPlane drawn(&display);
  ASSERT_EQ(drawn.Create(8, 8, false), 0);
  drawn.SetFillColor(0x00FF0000);
  drawn.Clear(nullptr);
  Draw::CSurfaceInfo* info = drawn.GetSurfaceInfo();
  reinterpret_cast<std::uint32_t*>(info->pixels + 5 * info->pitch)[5] = 0x000000FF;
  CFastPlane sixteenBit(&display);
  ASSERT_EQ(sixteenBit.CreateDIB(8, 8, Draw::ST_RGB565), 0);
  CFastPlane* back = display.GetSecondary();
  back->SetFillColor(0x00123456);
  back->Clear(nullptr);

  platform::display::LoseAllSurfaces();
  ASSERT_EQ(display.ChangeDisplay(false), 0);

  // The back plane keeps its fill. drawn has no file to reload, so it is made again and cleared
  // with its fill colour, and the blue pixel at (5, 5) is lost. The RGB565 plane is rebuilt in the
  // display's 32-bit format.
  EXPECT_EQ(Pixel(*back, 5, 5), 0x00123456u);  // copied through a temporary plane
  EXPECT_EQ(drawn.GetDirectDrawSurface()->IsLost(), DD_OK);
  EXPECT_EQ(Pixel(drawn, 5, 5), 0x00FF0000u);  // no file to reload: made again, cleared
  EXPECT_EQ(sixteenBit.GetSurfaceType(), Draw::ST_XRGB8888);  // into the display's format
  EXPECT_EQ(Listed(&drawn) + Listed(&sixteenBit), 2);
  EXPECT_EQ(display.GetPlanes().size(), 3u);  // with the back plane; the temporary one is gone
}

// Destroying the display clears the thread registration. The plane still answers Fade and Release
// with 0, but Create then fails with 1.
TEST_F(FastPlane, PlanesOutlivingTheirDisplayForgetIt) {
  CFastPlane plane(&Display());
  ASSERT_EQ(plane.Create(8, 8, false), 0);
  display_.reset();
  EXPECT_EQ(Draw::GetThreadDisplay(), nullptr);
  EXPECT_EQ(Draw::GetThreadPlaneFactory(), nullptr);
  EXPECT_EQ(plane.Fade(128, nullptr), 0);
  EXPECT_EQ(plane.Release(), 0);
  EXPECT_EQ(plane.Create(8, 8, false), 1);
}

}  // namespace
}  // namespace tamskGameSDK3rd::testing
