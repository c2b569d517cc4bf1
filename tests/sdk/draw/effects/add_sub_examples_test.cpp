// The worked examples of the add, subtract, level and two-factor kinds, with
// and without the colour key, one table drawn through the plane command.
// Each row draws its one or two source pixels at destination column 0 and
// again at column 1, so the two-pixel rows run at either parity of a 16-bit
// word.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/surface_info.h"

namespace add_sub_examples_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using Bytes = std::vector<std::uint8_t>;

// Pixels as bytes: 16-bit colour words, or 16-bit colours with an alpha level
// and a spare byte.
Bytes Words(std::initializer_list<int> words) {
  // Each word is stored low byte first; bits above 15 are dropped.
  Bytes bytes;
  for (const int w : words) {
    bytes.push_back(static_cast<std::uint8_t>(w));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return bytes;
}
// The colour word is stored low byte first, then the alpha level and the spare byte, four bytes
// per pixel.
Bytes WordAlpha(int word, int level, int spare) {
  return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
          static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(spare)};
}
// Channels are packed without range checks. For example, Rgb565(16, 33, 16) is 0x8000|0x420|0x10 =
// 0x8430, and Rgb555 leaves bit 15 to the caller.
constexpr int Rgb565(int r, int g, int b) { return r << 11 | g << 5 | b; }
constexpr int Rgb555(int r, int g, int b) { return r << 10 | g << 5 | b; }

// One row of the table. onto and expected hold the same number of destination bytes, and from
// holds that many pixels in the source format.
struct Example {
  const char* what;
  BltKind kind;
  SurfaceType destination;
  SurfaceType source;
  Bytes onto;  // one or two destination pixels
  Bytes from;  // as many source pixels
  // Level rows give one value and two-factor rows give two; plain add and subtract rows leave both
  // at zero.
  int param[2];
  Bytes expected;
  std::uint32_t colorKey = 0;  // the source plane's, 0x00RRGGBB
};

// Every expected byte is a worked result. In "32bpp subtract", 48-64 stops at 0, 32-16=16,
// 16-5=11, and byte 3 wraps 16-32 to 240. In "32bpp add", 16+240 saturates at 255 while byte 3
// wraps 128+144 to 16. In "555 word add", 16+16 stops at 31. In "BGR888 key in its own byte
// order", key 0x102030 matches the first pixel's bytes 0x10,0x20,0x30, so that pixel is skipped.
// The second pixel subtracts to 50-16=34, 50-32=18 and 50-49=1.
const Example kExamples[] = {
    // Saturation of 16-bit colours, channel by channel.
    {"565 red saturates, green untouched", BLT_ADD, ST_RGB565, ST_RGB565, Words({0xF800}),
     Words({0x0800}), {}, Words({0xF800})},
    {"565 green minus its lowest bit", BLT_SUB, ST_RGB565, ST_RGB565, Words({0x07E0}),
     Words({0x0020}), {}, Words({0x07C0})},
    {"565 blue saturates", BLT_ADD, ST_RGB565, ST_RGB565, Words({0x001F}), Words({0x0001}), {},
     Words({0x001F})},
    {"565 minus a larger channel stops at 0", BLT_SUB, ST_RGB565, ST_RGB565,
     Words({Rgb565(16, 32, 16)}), Words({Rgb565(1, 2, 1)}), {}, Words({Rgb565(15, 30, 15)})},
    {"555 bit 15 is the exclusive-or of both", BLT_ADD, ST_RGB555, ST_RGB555,
     Words({0x8000, 0x0000}), Words({0x8000, 0x8000}), {}, Words({0x0000, 0x8000})},
    {"555 alpha pixel: bit 15 becomes 0, level and spare byte kept", BLT_ADD, ST_RGB555_ALPHA,
     ST_RGB555, WordAlpha(0x8000, 9, 0x5A), Words({0x0001}), {}, WordAlpha(0x0001, 9, 0x5A)},
    // The two-pixel words: no carry or borrow crosses a channel or a pixel.
    {"565 word add", BLT_ADD, ST_RGB565, ST_RGB565, Words({Rgb565(31, 0, 0), Rgb565(0, 0, 1)}),
     Words({Rgb565(1, 0, 0), Rgb565(0, 0, 1)}), {}, Words({Rgb565(31, 0, 0), Rgb565(0, 0, 2)})},
    {"565 word subtract", BLT_SUB, ST_RGB565, ST_RGB565,
     Words({Rgb565(0, 63, 0), Rgb565(16, 0, 0)}), Words({Rgb565(1, 1, 0), Rgb565(0, 0, 1)}), {},
     Words({Rgb565(0, 62, 0), Rgb565(16, 0, 0)})},
    {"555 word add", BLT_ADD, ST_RGB555, ST_RGB555, Words({Rgb555(31, 0, 0), Rgb555(0, 0, 16)}),
     Words({Rgb555(1, 0, 0), Rgb555(0, 0, 16)}), {}, Words({Rgb555(31, 0, 0), Rgb555(0, 0, 31)})},
    // Four-byte planes of one format: byte 3 wraps.
    {"32bpp add", BLT_ADD, ST_XRGB8888, ST_XRGB8888, {48, 32, 16, 128}, {16, 16, 240, 144}, {},
     {64, 48, 255, 16}},
    {"32bpp subtract", BLT_SUB, ST_XBGR8888, ST_XBGR8888, {48, 32, 16, 16}, {64, 16, 5, 32}, {},
     {0, 16, 11, 240}},
    // A source's own alpha scales it onto plain planes.
    {"alpha 0 adds nothing", BLT_ADD, ST_RGB888, ST_ARGB8888, {10, 20, 30}, {255, 255, 255, 0}, {},
     {10, 20, 30}},
    {"alpha 255 adds the whole colour; X byte kept", BLT_ADD, ST_XRGB8888, ST_ARGB8888,
     {10, 20, 30, 0x5A}, {1, 2, 3, 255}, {}, {11, 22, 33, 0x5A}},
    {"subtract from ABGR8888 scales by alpha 128 and zeroes the X byte", BLT_SUB, ST_XBGR8888,
     ST_ABGR8888, {100, 100, 100, 0x5A}, {48, 0, 200, 128}, {}, {76, 100, 0, 0}},
    {"565 alpha level 8: eight fifteenths", BLT_ADD, ST_RGB565, ST_RGB565_ALPHA, Words({0}),
     WordAlpha(0xFFFF, 8, 0), {}, Words({Rgb565(16, 33, 16)})},
    {"555 alpha level 8", BLT_ADD, ST_RGB555, ST_RGB555_ALPHA, Words({0}), WordAlpha(0x7FFF, 8, 0),
     {}, Words({Rgb555(16, 16, 16)})},
    {"alpha level byte 0x1F acts as 15, 0x10 as 0", BLT_ADD, ST_RGB565, ST_RGB565_ALPHA,
     Words({0, 0}), Bytes{0xFF, 0xFF, 0x1F, 0, 0xFF, 0xFF, 0x10, 0}, {}, Words({0xFFFF, 0})},
    // Onto alpha planes: no alpha scaling, alpha 255.
    {"onto ARGB8888 alpha becomes 255", BLT_ADD, ST_ARGB8888, ST_ARGB8888, {250, 5, 100, 0},
     {10, 0, 200, 0}, {}, {255, 5, 255, 255}},
    {"crossed add from BGR888", BLT_ADD, ST_ARGB8888, ST_BGR888, {0, 0, 0, 7}, {10, 20, 30}, {},
     {30, 20, 10, 255}},
    {"crossed subtract from BGR888", BLT_SUB, ST_ARGB8888, ST_BGR888, {100, 100, 100, 7},
     {10, 20, 30}, {}, {70, 80, 90, 255}},
    // Levels: sixteen rows on 16-bit colours, 256 steps on bytes.
    {"level 0x0F adds nothing to a 16-bit colour", BLT_ADD_LEVEL, ST_RGB565, ST_RGB565, Words({0}),
     Words({0xFFFF}), {0x0F}, Words({0})},
    {"level 0x10 adds one fifteenth", BLT_ADD_LEVEL, ST_RGB565, ST_RGB565, Words({0}),
     Words({0xFFFF}), {0x10}, Words({Rgb565(2, 4, 2)})},
    {"level 0xF0 adds the whole source", BLT_ADD_LEVEL, ST_RGB555, ST_RGB555, Words({0}),
     Words({0x7FFF}), {0xF0}, Words({0x7FFF})},
    {"level 128 on bytes", BLT_ADD_LEVEL, ST_BGR888, ST_BGR888, {0, 0, 0}, {255, 127, 1}, {128},
     {128, 63, 0}},
    {"only the parameter's low byte counts", BLT_ADD_LEVEL, ST_BGR888, ST_BGR888, {0, 0, 0},
     {255, 127, 1}, {0x180}, {128, 63, 0}},
    {"alpha 128 at level 255", BLT_ADD_LEVEL, ST_RGB888, ST_ARGB8888, {0, 0, 0},
     {255, 255, 255, 128}, {255}, {128, 128, 128}},
    {"alpha 255 at level 128", BLT_ADD_LEVEL, ST_RGB888, ST_ARGB8888, {0, 0, 0},
     {255, 255, 255, 255}, {128}, {128, 128, 128}},
    {"alpha 128 at level 128: two floors", BLT_ADD_LEVEL, ST_RGB888, ST_ARGB8888, {0, 0, 0},
     {255, 255, 255, 128}, {128}, {64, 64, 64}},
    {"alpha level 15 at level 0x80 uses row 7", BLT_ADD_LEVEL, ST_RGB555, ST_RGB555_ALPHA,
     Words({0}), WordAlpha(0x7FFF, 15, 0), {0x80}, Words({Rgb555(14, 14, 14)})},
    {"level 0 onto ARGB8888 still makes it opaque", BLT_ADD_LEVEL, ST_ARGB8888, ST_RGB888,
     {1, 2, 3, 4}, {255, 255, 255}, {0}, {1, 2, 3, 255}},
    {"level 0 onto a 555 alpha pixel clears bit 15", BLT_ADD_LEVEL, ST_RGB555_ALPHA, ST_RGB555,
     WordAlpha(0x8421, 3, 0x77), Words({0x7FFF}), {0}, WordAlpha(0x0421, 3, 0x77)},
    {"level 0x80 subtract onto a 565 alpha pixel", BLT_SUB_LEVEL, ST_RGB565_ALPHA, ST_RGB565,
     WordAlpha(0xFFFF, 6, 0x99), Words({0xFFFF}), {0x80}, WordAlpha(Rgb565(15, 30, 15), 6, 0x99)},
    {"crossed level subtract", BLT_SUB_LEVEL, ST_ARGB8888, ST_BGR888, {100, 100, 100, 0},
     {10, 20, 30}, {255}, {70, 80, 90, 255}},
    // Two factors, nothing clamped.
    {"565 0x80 and 0x80, white on white, carries", BLT_BLEND2, ST_RGB565, ST_RGB565,
     Words({0xFFFF}), Words({0xFFFF}), {0x80, 0x80}, Words({Rgb565(1, 3, 0)})},
    {"555 0x80 and 0x80 sets bit 15", BLT_BLEND2, ST_RGB555, ST_RGB555, Words({0x7FFF}),
     Words({0x7FFF}), {0x80, 0x80}, Words({0x8000 | Rgb555(1, 1, 0)})},
    {"bytes 0x80 and 0x80 wrap", BLT_BLEND2, ST_XRGB8888, ST_XRGB8888, {255, 255, 255, 9},
     {255, 255, 255, 9}, {0x80, 0x80}, {0, 0, 0, 0}},
    {"from 565 alpha level 15 the rows are 7 and 7", BLT_BLEND2, ST_RGB565, ST_RGB565_ALPHA,
     Words({0xFFFF}), WordAlpha(0xFFFF, 15, 0), {0x80, 0x80}, Words({Rgb565(28, 58, 28)})},
    {"565 0xFF and 0xFF", BLT_BLEND2, ST_RGB565, ST_RGB565, Words({0xFFFF}), Words({0xFFFF}),
     {0xFF, 0xFF}, Words({Rgb565(31, 63, 30)})},
    {"bytes 200 on 200 at 0xFF and 0xFF", BLT_BLEND2, ST_RGB888, ST_RGB888, {200, 200, 200},
     {200, 200, 200}, {0xFF, 0xFF}, {144, 144, 144}},
    {"0xF0 and 0x0F: 16-bit copies the source", BLT_BLEND2, ST_RGB565, ST_RGB565, Words({0x1234}),
     Words({0xABCD}), {0xF0, 0x0F}, Words({0xABCD})},
    {"0xF0 and 0x0F: bytes keep 240 + 15", BLT_BLEND2, ST_BGR888, ST_BGR888, {255, 255, 255},
     {255, 255, 255}, {0xF0, 0x0F}, {255, 255, 255}},
    {"destination factor scaled by its own alpha", BLT_BLEND2, ST_ARGB8888, ST_RGB888,
     {200, 200, 200, 128}, {9, 9, 9}, {0, 255}, {100, 100, 100, 255}},
    {"565 alpha destination weighs 240", BLT_BLEND2, ST_RGB565_ALPHA, ST_RGB565,
     WordAlpha(0xFFFF, 15, 0x42), Words({0}), {0, 255}, WordAlpha(Rgb565(29, 59, 29), 15, 0x42)},
    {"565 alpha on 565 alpha, both level 15", BLT_BLEND2, ST_RGB565_ALPHA, ST_RGB565_ALPHA,
     WordAlpha(0, 15, 0), WordAlpha(0xFFFF, 15, 0), {255, 255},
     WordAlpha(Rgb565(29, 59, 29), 15, 0)},
    // The colour key, tested on the source pixel as stored.
    {"32bpp key: byte 3 takes part", BLT_ADD_COLORKEY, ST_XRGB8888, ST_XRGB8888,
     {1, 1, 1, 1, 1, 1, 1, 1}, {0x30, 0x20, 0x10, 0, 0x30, 0x20, 0x10, 0x80}, {},
     {1, 1, 1, 1, 0x31, 0x21, 0x11, 0x81}, 0x102030},
    {"an alpha source of the key's colour is skipped at any alpha", BLT_SUB_COLORKEY, ST_XRGB8888,
     ST_ARGB8888, {9, 9, 9, 9, 9, 9, 9, 9}, {0x30, 0x20, 0x10, 0xFF, 0x31, 0x20, 0x10, 0xFF}, {},
     {9, 9, 9, 9, 0, 0, 0, 9}, 0x102030},
    {"onto ARGB8888 a skipped pixel keeps its alpha", BLT_ADD_COLORKEY, ST_ARGB8888, ST_ARGB8888,
     {5, 5, 5, 17, 5, 5, 5, 17}, {0x30, 0x20, 0x10, 0, 0x31, 0x20, 0x10, 0}, {},
     {5, 5, 5, 17, 0x36, 0x25, 0x15, 255}, 0x102030},
    {"XRGB8888 key pixel with byte 3 = 1 is added", BLT_ADD_COLORKEY, ST_ARGB8888, ST_XRGB8888,
     {0, 0, 0, 0}, {0x30, 0x20, 0x10, 1}, {}, {0x30, 0x20, 0x10, 255}, 0x102030},
    {"565 key with level: magenta skipped, others scaled", BLT_ADD_LEVEL_COLORKEY, ST_RGB565,
     ST_RGB565, Words({0, 0}), Words({Rgb565(31, 0, 31), 0xFFFF}), {0x80},
     Words({0, Rgb565(16, 33, 16)}), 0xFF00FF},
    {"555 key: bit 15 set is not transparent", BLT_ADD_LEVEL_COLORKEY, ST_RGB555, ST_RGB555,
     Words({0x8000}), Words({0x8000 | Rgb555(31, 0, 31)}), {0xFF},
     Words({0x8000 | Rgb555(31, 0, 31)}), 0xFF00FF},
    {"BGR888 key in its own byte order", BLT_SUB_LEVEL_COLORKEY, ST_BGR888, ST_BGR888,
     {50, 50, 50, 50, 50, 50}, {0x10, 0x20, 0x30, 0x10, 0x20, 0x31}, {0xFF},
     {50, 50, 50, 34, 18, 1}, 0x102030},
    {"ARGB8888 key with level: alpha ignored, alpha 255 after", BLT_ADD_LEVEL_COLORKEY,
     ST_ARGB8888, ST_ARGB8888, {0, 0, 0, 3, 0, 0, 0, 3}, {0x30, 0x20, 0x10, 0, 0x31, 0x20, 0x10, 0},
     {0xFF}, {0, 0, 0, 3, 0x31, 0x20, 0x10, 255}, 0x102030},
    {"565 alpha key on the colour word at any level", BLT_SUB_LEVEL_COLORKEY, ST_RGB565_ALPHA,
     ST_RGB565_ALPHA, Bytes{0xFF, 0xFF, 12, 1, 0xFF, 0xFF, 3, 1},
     Bytes{0x1F, 0xF8, 12, 0, 0x1F, 0xF8, 3, 0}, {0xFF}, Bytes{0xFF, 0xFF, 12, 1, 0xFF, 0xFF, 3, 1},
     0xFF00FF},
    {"two factors with key: 555 bit 15 set is blended", BLT_BLEND2_COLORKEY, ST_RGB555, ST_RGB555,
     Words({0, 0}), Words({Rgb555(31, 0, 31), 0x8000 | Rgb555(31, 0, 31)}), {0xFF, 0},
     Words({0, Rgb555(31, 0, 31)}), 0xFF00FF},
};

class AddSubExamples : public testing::TestWithParam<Example> {
 protected:
  // BuildBlendTables runs once for the whole suite, before the first row's blit.
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(AddSubExamples, DrawTheExpectedPixels) {
  const Example& e = GetParam();
  const int dBytes = BytesPerPixel(e.destination);
  const int sBytes = BytesPerPixel(e.source);
  // n is the number of destination pixels. In "565 word add", dBytes is 2 and onto has 4 bytes, so
  // n is 2 and from must hold 4 bytes of RGB565.
  const int n = static_cast<int>(e.onto.size()) / dBytes;
  // The source must hold exactly n pixels of its own size; a mistyped row fails here rather than
  // reading past its bytes.
  ASSERT_EQ(static_cast<int>(e.from.size()), n * sBytes);
  for (const int column : {0, 1}) {
    SCOPED_TRACE(column);
    // A fresh copy on each pass, so the row's own bytes are never written through the surface, and
    // the column-1 pass starts from the same pixels as column 0.
    Bytes from = e.from;
    const SIZE sourceSize{n, 1};
    CSurfaceInfo source;
    // The source is one row of n pixels, and its pitch is exactly that row.
    source.Init(from.data(), n * sBytes, &sourceSize, e.source);
    // The key is set on the source plane, where the colour-key kinds compare it with each stored
    // source pixel.
    source.colorKey = e.colorKey;
    // Three destination pixels filled with 0xEE surround the drawn ones. Any write outside the one
    // or two target pixels changes a 0xEE byte and fails the comparison.
    Bytes onto(3 * dBytes, 0xEE);
    std::memcpy(onto.data() + column * dBytes, e.onto.data(), e.onto.size());
    const SIZE destinationSize{3, 1};
    CSurfaceInfo destination;
    destination.Init(onto.data(), 3 * dBytes, &destinationSize, e.destination);
    const POINT at{column, 0};
    // The destination point is the only placement given; the other fields stay null.
    const BltInfo info{&at, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    // The command carries the kind, the source plane, the placement and the row's two parameters;
    // 0 means the blit was carried out.
    ASSERT_EQ(destination.Blt({e.kind, &source, &info, e.param}), 0);
    Bytes expected(3 * dBytes, 0xEE);
    // The expected buffer gets the same 0xEE padding and the same offset as the destination, so
    // the two can be compared whole.
    std::memcpy(expected.data() + column * dBytes, e.expected.data(), e.expected.size());
    // A whole-buffer comparison checks both the drawn pixels and the untouched padding.
    EXPECT_EQ(onto, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AddSubExamples, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                           // Rows are named by index because their descriptions hold spaces and
                           // punctuation, which gtest test names cannot contain.
                           return "row" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace add_sub_examples_test
