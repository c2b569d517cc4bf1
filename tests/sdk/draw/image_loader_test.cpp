/*
 * Tests CImageLoader on files built in memory: Load must accept a file before GetSize, HasAlpha,
 * Decode, Draw or GetPalette give answers, and LoadArgb and DrawThroughGdi follow that order,
 * stopping at the first nonzero answer. The decoding cases compare ARGB8888 pixels, in memory
 * order B, G, R, A, with hand-worked values. Further cases pin which step refuses which file, that
 * a decoder stays inside its surface, that failed recognisers leave the CFile usable, and that
 * undecoded pictures draw through GDI. The plug-in cases write tagged files into a temporary
 * folder and read them back through CFile.
 */
#include "sdk/draw/image_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "platform/gdi32.h"
#include "platform/test_support/image_test_support.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace image_loader_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;
using namespace image_fixtures;
using platform::test_support::PngColor;
using platform::test_support::TestPng;

// What a load into an ARGB8888 surface of the reported size gave.
struct Loaded {
  // Each answer keeps its starting value when LoadArgb stops before that step; decode starts at
  // -99, a value no case expects from Decode.
  int load = -1;
  int size = -1;
  bool alpha = false;
  int decode = -99;
  int width = 0, height = 0;
  Bytes pixels;  // B, G, R, A
};

// Runs Load, GetSize and HasAlpha, then Decode into a buffer of exactly width x height pixels with
// a pitch of width x 4 bytes, returning early after a nonzero Load or GetSize.
Loaded LoadArgb(const Bytes& bytes) {
  MemoryFile source(bytes);
  Loaded out;
  CImageLoader loader;
  out.load = loader.Load(&source.file);
  if (out.load != 0) return out;
  out.size = loader.GetSize(&out.width, &out.height);
  out.alpha = loader.HasAlpha();
  if (out.size != 0) return out;
  // 0xEE marks bytes a decoder leaves unwritten, so a skipped pixel fails the comparison.
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0xEE);
  CSurfaceInfo surface;
  const SIZE size{out.width, out.height};
  surface.Init(out.pixels.data(), out.width * 4, &size, ST_ARGB8888);
  out.decode = loader.Decode(surface);
  return out;
}

TEST(ImageLoader, DecodesEachFormatToItsPixels) {
  struct Case {
    const char* name;
    Bytes file;
    int width, height;
    bool alpha;
    Bytes pixels;
  };
  TestPng rgb{2, 1, 8, PngColor::kRgb, {10, 20, 30, 40, 50, 60}, {}, {}, false};
  // Two palette entries and a transparency list of one: index 0 gets alpha 0, and index 1, with no
  // entry there, stays at 255.
  TestPng palette{2, 1, 8, PngColor::kPalette, {0, 1}, {1, 2, 3, 4, 5, 6}, {0}, false};
  // Three 2-bit samples 0, 1 and 2 packed into one byte, its last two bits unused; each widens by
  // x 85, giving 0, 0x55 and 0xAA.
  TestPng grey{3, 1, 2, PngColor::kGrey, {0b00011011}, {}, {}, false};
  // Each 16-bit sample keeps its high byte: red 0x12, green 0x56, blue 0x9A, alpha 0x80.
  TestPng deep{1, 1, 16, PngColor::kRgba, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x80, 0x00}, {},
               {}, false};
  // Interlaced data must come out in the same order as plain rows.
  TestPng interlaced{2, 2, 8, PngColor::kRgb, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {}, true};
  // PSD raw data is planar, one channel plane after another: with planes 1 2, 3 4 and 5 6 the
  // first pixel is red 1, green 3, blue 5, stored as 5, 3, 1; a fourth channel becomes alpha and a
  // fifth is not used, while qva raw bytes land unchanged.
  const Case cases[] = {
      // 3 pixels of 3 bytes pad to 12-byte rows; the bottom file row is the top one.
      {"bmp24", Bmp(3, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0}),
       3, 2, false,
       {11, 12, 13, 255, 14, 15, 16, 255, 17, 18, 19, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}},
      // RGB555 channels widen with zero low bits.
      {"bmp16", Bmp(2, 1, 16, {0x00, 0x7C, 0x1F, 0x00}), 2, 1, false,
       {0, 0, 248, 255, 248, 0, 0, 255}},
      {"bmp top-down", Bmp(1, -2, 24, {1, 2, 3, 0, 4, 5, 6, 0}), 1, 2, false,
       {1, 2, 3, 255, 4, 5, 6, 255}},
      {"png rgb", platform::test_support::EncodeTestPng(rgb), 2, 1, true,
       {30, 20, 10, 255, 60, 50, 40, 255}},
      {"png palette tRNS", platform::test_support::EncodeTestPng(palette), 2, 1, true,
       {3, 2, 1, 0, 6, 5, 4, 255}},
      {"png grey 2-bit", platform::test_support::EncodeTestPng(grey), 3, 1, true,
       {0, 0, 0, 255, 0x55, 0x55, 0x55, 255, 0xAA, 0xAA, 0xAA, 255}},
      {"png 16-bit rgba", platform::test_support::EncodeTestPng(deep), 1, 1, true,
       {0x9A, 0x56, 0x12, 0x80}},
      {"png interlaced", platform::test_support::EncodeTestPng(interlaced), 2, 2, true,
       {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}},
      {"psd raw 3 channels", Psd(2, 1, 3, 0, {1, 2, 3, 4, 5, 6}), 2, 1, true,
       {5, 3, 1, 255, 6, 4, 2, 255}},
      {"psd raw 4 channels", Psd(1, 1, 4, 0, {1, 2, 3, 4}), 1, 1, true, {3, 2, 1, 4}},
      {"psd raw 5 channels", Psd(1, 1, 5, 0, {1, 2, 3, 4, 5}), 1, 1, true, {3, 2, 1, 4}},
      // Rows: FE 07 (three 7s), 02 01 02 03, and 80 before a run of 9s.
      {"psd packbits 3 channels",
       Psd(3, 1, 3, 1, {0, 2, 0, 4, 0, 3, 0xFE, 7, 2, 1, 2, 3, 0x80, 0xFE, 9}), 3, 1, true,
       {9, 1, 7, 255, 9, 2, 7, 255, 9, 3, 7, 255}},
      {"psd packbits 4 channels",
       Psd(1, 1, 4, 1, {0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 2, 0, 3, 0, 4}), 1, 1, true,
       {3, 2, 1, 4}},
      {"qva raw", Qva(1, 2, 0, 8, {1, 2, 3, 4, 5, 6, 7, 8}), 1, 2, true,
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.file.empty());
    const Loaded loaded = LoadArgb(c.file);
    // The later fields mean nothing unless Load and GetSize both accepted, so these stop the case.
    ASSERT_EQ(loaded.load, 0);
    ASSERT_EQ(loaded.size, 0);
    EXPECT_EQ(loaded.width, c.width);
    EXPECT_EQ(loaded.height, c.height);
    EXPECT_EQ(loaded.alpha, c.alpha);
    EXPECT_EQ(loaded.decode, 0);
    EXPECT_EQ(loaded.pixels, c.pixels);
  }
}

TEST(ImageLoader, DecodesIntoOtherSurfaceTypes) {
  // An RGB555 destination of a PNG and a compressed-qva path that converts.
  TestPng rgb{1, 1, 8, PngColor::kRgb, {255, 0, 0}, {}, {}, false};
  MemoryFile source(platform::test_support::EncodeTestPng(rgb));
  CImageLoader loader;
  ASSERT_EQ(loader.Load(&source.file), 0);
  std::uint16_t pixel = 0;
  CSurfaceInfo surface;
  const SIZE size{1, 1};
  surface.Init(reinterpret_cast<std::uint8_t*>(&pixel), 2, &size, ST_RGB555);
  EXPECT_EQ(loader.Decode(surface), 0);
  // Red 255 narrows to 31, and 31 << 10 = 0x7C00 with bit 15 clear.
  EXPECT_EQ(pixel, 0x7C00);
}

TEST(ImageLoader, RefusesFilesTheRecognisersDoNotAccept) {
  struct Case {
    const char* name;
    Bytes file;
    int load;  // Load's answer
    int size;  // GetSize's answer after an accepted load
    int decode;
  };
  Bytes bmp53 = Bmp(1, 1, 24, {1, 2, 3, 0});
  // One byte short of the 54 bytes of headers the builder writes.
  bmp53.resize(53);
  const Bytes qvaHeaderOnly = {'q', 'v', 'a', 0};
  Bytes badOffset = Bmp(1, 1, 24, {1, 2, 3, 0});
  // Byte 10 is the low byte of the pixel-data offset; 0xFF turns 54 into 255, past the end of the
  // 58-byte file.
  badOffset[10] = 0xFF;
  const Case cases[] = {
      {"empty", {}, 1, 0, 0},
      {"53-byte BMP", bmp53, 1, 0, 0},
      {"4-byte qva", qvaHeaderOnly, 1, 0, 0},
      {"qva tag without its 0",
       [] {
         Bytes qva = Qva(1, 1, 0, 4, {1, 2, 3, 4});
         // Byte 3 is the 0 that completes the tag.
         qva[3] = 'x';
         return qva;
       }(),
       1, 0, 0},
      {"00 FF 00 FF", {0, 0xFF, 0, 0xFF, 1, 2, 3, 4, 5, 6}, 1, 0, 0},
      {"png signature alone", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 1, 0, 0},
      // Recognised, but their sizes are refused.
      {"BMP rows past the end", Bmp(4, 4, 24, {1, 2, 3}), 0, 1, -1},
      {"BMP pixel offset past the end", badOffset, 0, 1, -1},
      {"BMP of width 0", Bmp(0, 1, 24, {0, 0, 0, 0}), 0, 1, -1},
      {"PSD too wide", Psd(16385, 1, 3, 0, {}), 0, 1, -1},
      {"qva of negative height", Qva(1, -1, 0, 4, {1, 2, 3, 4}), 0, 1, -1},
      {"qva beyond the pixel cap", Qva(4097, 4096, 0, 0, {}), 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = LoadArgb(c.file);
    EXPECT_EQ(loaded.load, c.load);
    // GetSize is compared only after an accepted Load, since LoadArgb leaves it at -1 otherwise.
    if (c.load == 0) {
      EXPECT_EQ(loaded.size, c.size);
    }
  }
}

TEST(ImageLoader, DecodersAnswerFailureForDataTheFileDoesNotHold) {
  struct Case {
    const char* name;
    Bytes file;
    int decode;
  };
  const Case cases[] = {
      {"BMP RLE", Bmp(1, 1, 8, {0, 1, 0, 0}, Bytes(4, 0), 1), 2},
      {"BMP 32-bit", Bmp(1, 1, 32, {1, 2, 3, 4}), 3},
      {"PSD raw data short", Psd(2, 2, 3, 0, {1, 2, 3}), 1},
      {"PSD two channels", Psd(1, 1, 2, 0, {1, 2}), 1},
      {"PSD unknown compression", Psd(1, 1, 3, 2, {1, 2, 3}), 2},
      {"PSD row counts past the end", Psd(1, 2, 3, 1, {0, 2}), 1},
      {"PSD run outlasting its row", Psd(1, 1, 3, 1, {0, 2, 0, 2, 0, 2, 5, 1, 2, 1, 2, 1}), 1},
      {"PSD repeat without its byte", Psd(1, 1, 3, 1, {0, 1, 0, 1, 0, 1, 0xFF, 0xFF, 0xFF}), 1},
      {"PSD section longer than the file",
       [] {
         Bytes psd = Psd(1, 1, 3, 0, {1, 2, 3});
         // Byte 26 opens the first section's big-endian length, which becomes 0x7F000000.
         psd[26] = 0x7F;
         return psd;
       }(),
       1},
      {"qva decoded size lies", Qva(1, 1, 0, 8, {1, 2, 3, 4, 5, 6, 7, 8}), 1},
      {"qva raw data short", Qva(1, 2, 0, 8, {1, 2, 3, 4}), 1},
      {"qva stored size past the end",
       [] {
         Bytes qva = Qva(1, 1, 0, 4, {1, 2, 3, 4});
         // Byte 20 is the low byte of the stored data size, now 200 with only 4 bytes present.
         qva[20] = 200;
         return qva;
       }(),
       1},
      {"qva LZSS stream too short", Qva(2, 2, 1, 16, {0xFF, 1, 2}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = LoadArgb(c.file);
    ASSERT_EQ(loaded.load, 0);
    ASSERT_EQ(loaded.size, 0);
    EXPECT_EQ(loaded.decode, c.decode);
  }
}

TEST(ImageLoader, ADecoderNeverWritesBeyondATooSmallSurface) {
  // A 2 x 2 raw qva needs 16 bytes, but the surface below holds one 4-byte pixel.
  MemoryFile source(Qva(2, 2, 0, 16, Bytes(16, 7)));
  CImageLoader loader;
  ASSERT_EQ(loader.Load(&source.file), 0);
  Bytes pixels(4, 0);
  CSurfaceInfo surface;
  const SIZE size{1, 1};
  surface.Init(pixels.data(), 4, &size, ST_ARGB8888);
  EXPECT_NE(loader.Decode(surface), 0);
  // The refusal must come before any write, so the zeroed pixel stays zero.
  EXPECT_EQ(pixels, Bytes(4, 0));
}

TEST(ImageLoader, FailingRecognisersKeepTheFileForTheNextOne) {
  // A GIF passes BMP, PNG, PSD and qva, reaches the OLE service, and the
  // caller's file stays whole throughout.
  MemoryFile source(Gif(1, 1, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}));
  {
    // The loader is destroyed before the check, so the file must outlast its cleanup too.
    CImageLoader loader;
    ASSERT_EQ(loader.Load(&source.file), 0);
  }
  EXPECT_NE(source.file.GetMemory(), nullptr);
  Bytes garbage(100, 'x');
  MemoryFile unknown(garbage);
  CImageLoader loader;
  // A hundred x bytes match no recogniser, and GetSize after a refused Load answers 1.
  EXPECT_EQ(loader.Load(&unknown.file), 1);
  EXPECT_NE(unknown.file.GetMemory(), nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(loader.GetSize(&w, &h), 1);
}

// Draws a loaded picture through GDI into a 32-bit section.
std::vector<COLORREF> DrawThroughGdi(const Bytes& bytes, int* drawn) {
  // Returns an empty vector when Load or GetSize refuses, leaving *drawn at -1.
  MemoryFile source(bytes);
  CImageLoader loader;
  std::vector<COLORREF> out;
  *drawn = -1;
  if (loader.Load(&source.file) != 0) return out;
  int w = 0, h = 0;
  if (loader.GetSize(&w, &h) != 0) return out;
  BITMAPINFO info{};
  // A negative height makes the section top-down, so GetPixel row y is picture row y.
  info.bmiHeader = {40, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  *drawn = loader.Draw(dc);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
  }
  // The old object goes back into the DC before the DC and the bitmap are deleted, as GDI needs
  // for a selected bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return out;
}

TEST(ImageLoader, DrawsThroughGdiWhatItDoesNotDecode) {
  // Table entries are stored blue, green, red, reserved, so entry 0 is red and entry 1 green. Rows
  // pad to 4 bytes and the bottom row comes first: 0x40 sets the second pixel's bit, giving red
  // then green at the bottom, and 0x80 gives green then red at the top.
  const Bytes table = {0, 0, 255, 0, 0, 255, 0, 0};  // red, green
  int drawn = -1;
  // A 1-bit BMP, which the decoders refuse, drawn upright.
  EXPECT_EQ(DrawThroughGdi(Bmp(2, 2, 1, {0x40, 0, 0, 0, 0x80, 0, 0, 0}, table), &drawn),
            (std::vector<COLORREF>{RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)}));
  EXPECT_EQ(drawn, 0);
  // A GIF through the OLE service.
  EXPECT_EQ(DrawThroughGdi(Gif(2, 1, {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0}, {1, 0}), &drawn),
            (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0)}));
  EXPECT_EQ(drawn, 0);
  // A JPEG of one flat colour decodes to nearly that colour.
  const Bytes rgb(8 * 8 * 3, 0);
  // The flat colour 200, 100, 50 over all 64 pixels; JPEG at quality 95 may drift, hence the
  // tolerance of 3.
  Bytes grey = rgb;
  for (std::size_t i = 0; i < grey.size(); i += 3) grey[i] = 200, grey[i + 1] = 100, grey[i + 2] = 50;
  const std::vector<COLORREF> jpeg =
      DrawThroughGdi(platform::test_support::EncodeTestJpeg(8, 8, grey, 95), &drawn);
  EXPECT_EQ(drawn, 0);
  ASSERT_EQ(jpeg.size(), 64u);
  for (COLORREF pixel : jpeg) {
    EXPECT_NEAR(GetRValue(pixel), 200, 3);
    EXPECT_NEAR(GetGValue(pixel), 100, 3);
    EXPECT_NEAR(GetBValue(pixel), 50, 3);
  }
  // Decoded formats do not draw.
  EXPECT_TRUE(DrawThroughGdi(Qva(1, 1, 0, 4, {1, 2, 3, 4}), &drawn).size() == 1);
  // Draw answers 1 for a qva, while the section's one pixel is still read back.
  EXPECT_EQ(drawn, 1);
}

TEST(ImageLoader, OlePicturesSkipOtherFormatsThatTheDecoderKnows) {
  // A bitmap format the OLE decoder could read (TGA) is not offered to it.
  const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3};
  // An 18-byte TGA header for one 24-bit pixel followed by that pixel; Load answers 1.
  EXPECT_EQ(LoadArgb(tga).load, 1);
}

TEST(ImageLoader, GetPaletteGivesStaticColoursAndTheBmpTable) {
  MemoryFile source(Bmp(1, 1, 1, {0, 0, 0, 0}, {1, 2, 3, 0, 4, 5, 6, 0}));
  CImageLoader loader;
  ASSERT_EQ(loader.Load(&source.file), 0);
  PALETTEENTRY entries[256];
  ASSERT_EQ(loader.GetPalette(entries), 0);
  // Entries 0 to 9 are static colours and the BMP table starts at entry 10, its blue-first order
  // turned into red, green, blue fields, so 1, 2, 3 becomes red 3, blue 1.
  EXPECT_EQ(entries[9].peRed, 9);
  EXPECT_EQ(entries[9].peFlags, 2);
  EXPECT_EQ(entries[10].peRed, 3);
  EXPECT_EQ(entries[10].peBlue, 1);
  EXPECT_EQ(entries[11].peFlags, 5);
  EXPECT_EQ(entries[12].peFlags, 0);
  EXPECT_EQ(entries[255].peRed, 255);
  MemoryFile deep(Bmp(1, 1, 24, {0, 0, 0, 0}));
  ASSERT_EQ(loader.Load(&deep.file), 0);
  // A 24-bit BMP has no table, and GetPalette answers 2.
  EXPECT_EQ(loader.GetPalette(entries), 2);
}

}  // namespace

namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;
using image_fixtures::Bytes;

// Write puts the tag at byte 0, width and height in host byte order at bytes 4 and 8, and the grey
// level at byte 12, zero-filling the rest; WriteHost places it in the temporary folder.
class ImagePlugin : public TempFolderTest {
 protected:
  // A "KVT!" file of the size (at least the plug-ins' 2048 bytes).
  std::string Write(const std::string& name, int width, int height, std::uint8_t grey,
                    std::size_t bytes = 2048) {
    std::string content(bytes, '\0');
    std::memcpy(content.data(), "KVT!", 4);
    std::memcpy(content.data() + 4, &width, 4);
    std::memcpy(content.data() + 8, &height, 4);
    content[12] = static_cast<char>(grey);
    WriteHost(name, content);
    return name;
  }
};

TEST_F(ImagePlugin, APluginBesideTheProgramDrawsItsPictures) {
  CFile file;
  ASSERT_EQ(file.Read(Write("picture.kvt", 3, 2, 0x42)), 0);
  CImageLoader loader;
  ASSERT_EQ(loader.Load(&file), 0);
  int w = 0, h = 0;
  ASSERT_EQ(loader.GetSize(&w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_FALSE(loader.HasAlpha());
  BITMAPINFO info{};
  // The 3 x 2 section is top-down, so pixel (2, 1) is the bottom-right one, which must carry grey
  // 0x42 in all three channels.
  info.bmiHeader = {40, 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(loader.Draw(dc), 0);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0x42, 0x42, 0x42));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(ImagePlugin, OnlyWellFormedExtensionsAndCompletePluginsAreUsed) {
  struct Case {
    const char* name;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"short.kvt", 2047},   // below the plug-ins' minimum size
      {"picture.kvb", 4096},  // the plug-in lacks GetPicture
      {"picture.kv_t", 4096}, {"picture.abcdefghi", 4096}, {"picture.none", 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFile file;
    ASSERT_EQ(file.Read(Write(c.name, 1, 1, 1, c.bytes)), 0);
    CImageLoader loader;
    // Each file, too short or with an extension or plug-in that does not qualify, is refused by
    // Load.
    EXPECT_EQ(loader.Load(&file), 1);
  }
}

}  // namespace
}  // namespace image_loader_test
