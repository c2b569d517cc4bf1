/*
 * Saves CSurfaceInfo pixels as 24-bit bitmaps and as qva files, raw or compressed. Each file is
 * read back through CFile and CImageLoader and its pixels are compared. The fixture keeps a 4 x 4
 * source surface over its own buffer, and Reload decodes any saved file into a fresh, tightly
 * packed ARGB8888 buffer. Other cases check bitmap header bytes, the qva compression flag,
 * conversion into another destination type, and the codes returned for unsavable types and
 * rectangles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "sdk/draw/image_loader.h"
#include "sdk/draw/surface_info.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace surface_save_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;
using image_fixtures::Bytes;

class SurfaceSave : public TempFolderTest {
 protected:
  // A 4 x 4 ARGB8888 surface whose pixel (x, y) is B = x, G = y, R = 40, A = 200.
  void MakeSurface(SurfaceType type = ST_ARGB8888) {
    pixels_.assign(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = &pixels_[(y * 4 + x) * 4];
        p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 40,
        p[3] = 200;
      }
    }
    const SIZE size{4, 4};
    // A pitch of 16 is exactly 4 pixels of 4 bytes, so pixels_ has no padding and compares byte
    // for byte with a reloaded buffer.
    surface_.Init(pixels_.data(), 16, &size, type);
  }

  Bytes ReadBytes(const std::string& name) const {
    const std::string text = ReadHost(Host(name));
    return Bytes(text.begin(), text.end());
  }

  // Loads a saved file back into an ARGB8888 buffer.
  Bytes Reload(const std::string& name, int* width, int* height) {
    CFile file;
    EXPECT_EQ(file.Read(name), 0);
    CImageLoader loader;
    EXPECT_EQ(loader.Load(&file), 0);
    EXPECT_EQ(loader.GetSize(width, height), 0);
    Bytes out(static_cast<std::size_t>(*width) * *height * 4);
    CSurfaceInfo into;
    const SIZE size{*width, *height};
    into.Init(out.data(), *width * 4, &size, ST_ARGB8888);
    EXPECT_EQ(loader.Decode(into), 0);
    return out;
  }

  Bytes pixels_;
  CSurfaceInfo surface_;
};

TEST_F(SurfaceSave, BitmapOfARectangleHasTheLayoutAndLoadsBack) {
  MakeSurface();
  const RECT rect{1, 1, 3, 3};
  ASSERT_EQ(surface_.SaveBitmap("shot.bmp", &rect), 0);
  const Bytes bmp = ReadBytes("shot.bmp");
  // The 2 x 2 rectangle gives rows of 6 bytes padded to 8, so the file is 54 header bytes plus 16,
  // which is the 70 at bmp[2].
  ASSERT_EQ(bmp.size(), 54u + 2 * 8);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[2], 70);   // file size
  EXPECT_EQ(bmp[10], 54);  // pixel offset
  EXPECT_EQ(bmp[18], 2);   // width
  EXPECT_EQ(bmp[22], 2);   // height, bottom-up
  EXPECT_EQ(bmp[28], 24);
  // Bytes 38 and 39 hold the horizontal resolution in pixels per metre.
  EXPECT_EQ(bmp[38] | bmp[39] << 8, 3780);
  // The bottom stored row is surface row 2, columns 1 and 2.
  EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 62), (Bytes{1, 2, 40, 2, 2, 40, 0, 0}));
  // A bitmap carries no alpha, so the reloaded pixels get 255 instead of 200. Rows come back
  // top-down, starting at surface row 1.
  int w = 0, h = 0;
  EXPECT_EQ(Reload("shot.bmp", &w, &h),
            (Bytes{1, 1, 40, 255, 2, 1, 40, 255, 1, 2, 40, 255, 2, 2, 40, 255}));
}

TEST_F(SurfaceSave, CompressedFilesLoadBackWithTheirAlpha) {
  MakeSurface();
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress);
    ASSERT_EQ(surface_.SaveCompressed("whole.qva", nullptr, compress), 0);
    int w = 0, h = 0;
    // The qva file keeps alpha 200, so the whole reloaded buffer equals pixels_.
    EXPECT_EQ(Reload("whole.qva", &w, &h), pixels_);
    EXPECT_EQ(w, 4);
  }
  // 2 x 2 pixels are 16 bytes, too few for the LZSS coder: stored raw.
  const RECT small{0, 0, 2, 2};
  ASSERT_EQ(surface_.SaveCompressed("small.qva", &small, true), 0);
  const Bytes file = ReadBytes("small.qva");
  EXPECT_EQ(file.size(), 24u + 16);
  // Byte 12 of the header is 0 when the data is stored raw; the large picture below shows 1 when
  // it is compressed.
  EXPECT_EQ(file[12], 0);
}

TEST_F(SurfaceSave, LargeCompressedPicturesShrinkAndRoundTrip) {
  const SIZE size{64, 48};
  Bytes pixels(64 * 48 * 4);
  // Each byte is its index divided by 64, so runs of 64 equal bytes let the file fall below the
  // raw 12288 bytes.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / 64);
  CSurfaceInfo surface;
  surface.Init(pixels.data(), 64 * 4, &size, ST_ARGB8888);
  ASSERT_EQ(surface.SaveCompressed("big.qva", nullptr, true), 0);
  const Bytes file = ReadBytes("big.qva");
  EXPECT_EQ(file[12], 1);
  EXPECT_LT(file.size(), pixels.size());
  int w = 0, h = 0;
  EXPECT_EQ(Reload("big.qva", &w, &h), pixels);
  // Into a destination of another type the decoded rows are converted.
  CFile source;
  ASSERT_EQ(source.Read("big.qva"), 0);
  CImageLoader loader;
  ASSERT_EQ(loader.Load(&source), 0);
  Bytes rgb(64 * 48 * 3);
  CSurfaceInfo into;
  into.Init(rgb.data(), 64 * 3, &size, ST_RGB888);
  ASSERT_EQ(loader.Decode(into), 0);
  // Indices 3 * 65 and 4 * 65 are both the first byte of pixel 65, at (1, 1). In both layouts that
  // byte is blue: 260 / 64 = 4.
  EXPECT_EQ(rgb[3 * 65], pixels[4 * 65]);
}

TEST_F(SurfaceSave, EveryTypeWithPixelsRoundTripsThroughBothFormats) {
  for (SurfaceType type : {ST_RGB565, ST_RGB555, ST_RGB888, ST_BGR888, ST_XRGB8888, ST_XBGR8888,
                           ST_RGB565_ALPHA, ST_RGB555_ALPHA, ST_ARGB8888}) {
    SCOPED_TRACE(type);
    Bytes pixels(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
    const SIZE size{4, 4};
    CSurfaceInfo surface;
    surface.Init(pixels.data(), 16, &size, type);
    for (const char* name : {"t.bmp", "t.qva"}) {
      // The third character tells "t.bmp" apart from "t.qva".
      const int saved = name[2] == 'b' ? surface.SaveBitmap(name, nullptr)
                                       : surface.SaveCompressed(name, nullptr, true);
      ASSERT_EQ(saved, 0);
      int w = 0, h = 0;
      const Bytes loaded = Reload(name, &w, &h);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          std::uint32_t expected = 0;
          surface.GetPixel(x, y, &expected);
          const std::uint8_t* p = &loaded[(y * 4 + x) * 4];
          // The expected colour is what GetPixel expands the stored bits to. A 16-bit type passes
          // only if saving expands the bits the same way, with the low bits zero. Alpha is not
          // compared.
          EXPECT_EQ(p[2] << 16 | p[1] << 8 | p[0], expected & 0xFFFFFF) << name << x << y;
        }
      }
    }
  }
}

TEST_F(SurfaceSave, UnsavableTypesAndEmptyRectanglesWriteNothing) {
  MakeSurface(ST_8BPP);
  WriteHost("keep.bmp", "old");
  // Both savers answer 4 for an 8-bit surface, and the existing file keeps its old contents.
  EXPECT_EQ(surface_.SaveBitmap("keep.bmp", nullptr), 4);
  EXPECT_EQ(surface_.SaveCompressed("keep.bmp", nullptr, false), 4);
  EXPECT_EQ(ReadHost(Host("keep.bmp")), "old");
  MakeSurface();
  const RECT outside{5, 5, 9, 9};
  // The rectangle clips to an empty one, so both savers answer -1 and create no file.
  EXPECT_EQ(surface_.SaveBitmap("none.bmp", &outside), -1);
  EXPECT_EQ(surface_.SaveCompressed("none.qva", &outside, true), -1);
  EXPECT_FALSE(std::filesystem::exists(Host("none.bmp")));
}

}  // namespace
}  // namespace surface_save_test
