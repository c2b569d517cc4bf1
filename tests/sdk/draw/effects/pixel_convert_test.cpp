// Pixel conversions of the copies: every 16-bit colour through the copies
// between the 16-bit formats and through 8-bit channels, and the spot values
// of the alpha conversions.
#include "sdk/draw/effects/pixel_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace pixel_convert_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// Copies a plane of `width` x `height` pixels of `from` into a new plane of
// `to` through the dispatcher and answers the new plane's bytes.
std::vector<std::uint8_t> Copy(const std::vector<std::uint8_t>& pixels, SurfaceType from,
                               SurfaceType to, int width, int height) {
  std::vector<std::uint8_t> in = pixels;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * BytesPerPixel(to), 0);
  const SIZE size{width, height};
  CSurfaceInfo source;
  source.Init(in.data(), width * BytesPerPixel(from), &size, from);
  CSurfaceInfo destination;
  destination.Init(out.data(), width * BytesPerPixel(to), &size, to);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(destination.Blt({BLT_COPY, &source, &info, nullptr}), 0);
  return out;
}

std::vector<std::uint8_t> EverySixteenBitColour() {
  std::vector<std::uint8_t> words(2 * 65536);
  for (int c = 0; c < 65536; ++c) {
    words[2 * c] = static_cast<std::uint8_t>(c);
    words[2 * c + 1] = static_cast<std::uint8_t>(c >> 8);
  }
  return words;
}

int WordAt(const std::vector<std::uint8_t>& words, int i) { return words[2 * i] | words[2 * i + 1] << 8; }

TEST(PixelConvert, SixteenBitRoundTripsOverEveryColour) {
  const std::vector<std::uint8_t> all = EverySixteenBitColour();
  const auto to555 = Copy(all, ST_RGB565, ST_RGB555, 256, 256);
  const auto to565 = Copy(all, ST_RGB555, ST_RGB565, 256, 256);
  const auto via24 = Copy(Copy(all, ST_RGB565, ST_RGB888, 256, 256), ST_RGB888, ST_RGB565, 256, 256);
  const auto via32 =
      Copy(Copy(all, ST_RGB555, ST_XBGR8888, 256, 256), ST_XBGR8888, ST_RGB555, 256, 256);
  const auto back565 = Copy(to555, ST_RGB555, ST_RGB565, 256, 256);
  for (int c = 0; c < 65536; ++c) {
    ASSERT_EQ(WordAt(to555, c), ((c >> 6) << 5) | (c & 0x1F)) << c;
    ASSERT_EQ(WordAt(to565, c), (((c >> 5) & 0x3FF) << 6) | (c & 0x1F)) << c;
    ASSERT_EQ(WordAt(via24, c), c) << c;
    ASSERT_EQ(WordAt(via32, c), c & 0x7FFF) << c;
    ASSERT_EQ(WordAt(back565, c), c & ~0x20) << c;  // the lowest green bit is lost
  }
}

TEST(PixelConvert, SpotValues) {
  struct Case {
    SurfaceType from;
    std::vector<std::uint8_t> pixel;
    SurfaceType to;
    std::vector<std::uint8_t> expected;  // the destination starts as 0xEE bytes
  };
  const Case cases[] = {
      {ST_RGB565_ALPHA, {0xFF, 0xFF, 15, 0x11}, ST_ARGB8888, {248, 252, 248, 240}},
      {ST_ARGB8888, {0x12, 0x34, 0x56, 0x78}, ST_RGB565_ALPHA, {0xA2, 0x51, 7, 0xEE}},
      {ST_ARGB8888, {0x12, 0x34, 0x56, 0x78}, ST_RGB555_ALPHA, {0xC2, 0x28, 7, 0xEE}},
      {ST_ABGR8888, {0x56, 0x34, 0x12, 0x78}, ST_RGB565_ALPHA, {0xA2, 0x51, 7, 0xEE}},
      {ST_RGB565, {0xE0, 0x07}, ST_RGB555, {0xE0, 0x03}},
      {ST_RGB555, {0xE0, 0x03}, ST_RGB565, {0xC0, 0x07}},
      // RGB555 bit 15 survives into the alpha twin only.
      {ST_RGB555, {0x1F, 0xFC}, ST_RGB555_ALPHA, {0x1F, 0xFC, 15, 0xEE}},
      {ST_RGB555_ALPHA, {0x1F, 0xFC, 3, 0}, ST_RGB555, {0x1F, 0x7C}},
      {ST_RGB555, {0x1F, 0xFC}, ST_XRGB8888, {0xF8, 0x00, 0xF8, 0}},
      // A level above 15 is masked between the 16-bit alpha formats only.
      {ST_RGB565_ALPHA, {0, 0, 0x17, 0}, ST_RGB565_ALPHA, {0, 0, 0x17, 0xEE}},
      {ST_RGB565_ALPHA, {0, 0, 0x17, 0}, ST_RGB555_ALPHA, {0, 0, 0x07, 0xEE}},
      {ST_RGB565_ALPHA, {0, 0, 0x17, 0}, ST_ABGR8888, {0, 0, 0, 0x70}},
      {ST_ARGB8888, {1, 2, 3, 0}, ST_XBGR8888, {3, 2, 1, 0}},
      {ST_BGR888, {10, 20, 30}, ST_ARGB8888, {30, 20, 10, 255}},
      {ST_ARGB8888, {1, 2, 3, 4}, ST_ABGR8888, {3, 2, 1, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> in = c.pixel;
    std::vector<std::uint8_t> out(BytesPerPixel(c.to), 0xEE);
    const SIZE size{1, 1};
    CSurfaceInfo source;
    source.Init(in.data(), BytesPerPixel(c.from), &size, c.from);
    CSurfaceInfo destination;
    destination.Init(out.data(), BytesPerPixel(c.to), &size, c.to);
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    EXPECT_EQ(destination.Blt({BLT_COPY, &source, &info, nullptr}), 0);
    EXPECT_EQ(out, c.expected) << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace pixel_convert_test
