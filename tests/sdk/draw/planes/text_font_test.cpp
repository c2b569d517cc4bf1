#include "sdk/draw/planes/text_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gdi32.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// A black top-down 32-bit section in a memory context.
struct Canvas {
  static constexpr int kWidth = 200, kHeight = 80;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* pixels = nullptr;

  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<std::uint32_t*>(bits);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::uint32_t At(int x, int y) const { return pixels[y * kWidth + x] & 0xFFFFFF; }
  int Count(std::uint32_t color) const {
    int count = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) count += (pixels[i] & 0xFFFFFF) == color;
    return count;
  }
};

CFont FontWith(const std::string& text) {
  CFont font;
  font.SetText(text);
  return font;
}

TEST(TextFont, SizeCoversEveryLineWithAMargin) {
  int width = 0, height = 0;
  CFont font = FontWith("ab");
  ASSERT_EQ(font.GetSize(&width, &height), 0);
  const int oneLineWidth = width;
  EXPECT_EQ(height, 16 + 3);
  font.SetText("ab\nab");
  ASSERT_EQ(font.GetSize(&width, &height), 0);
  EXPECT_EQ(height, 16 + 20 + 3);
  EXPECT_EQ(width, oneLineWidth);
  font.italic = 1;
  font.GetSize(&width, &height);
  EXPECT_EQ(width, oneLineWidth + 16 / 4);
  // A line far longer than 255 bytes is measured whole.
  font.italic = 0;
  font.SetText(std::string(600, 'a'));
  font.GetSize(&width, &height);
  CFont single = FontWith("a");
  int singleWidth = 0;
  single.GetSize(&singleWidth, &height);
  EXPECT_EQ(width - 3, 600 * (singleWidth - 3));
  // An empty text measures 0 x 0 and says so.
  EXPECT_EQ(FontWith("").GetSize(&width, &height), 1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST(TextFont, SettersKeepTheirRanges) {
  CFont font;
  EXPECT_EQ(font.GetFaceName(), "ＭＳ ゴシック");
  font.SetQuality(4);
  EXPECT_EQ(font.quality, static_cast<std::int32_t>(NONANTIALIASED_QUALITY));
  font.SetQuality(7);
  EXPECT_EQ(font.quality, static_cast<std::int32_t>(NONANTIALIASED_QUALITY));
  font.SetFaceKind(3);
  EXPECT_EQ(font.faceName, "ＭＳ Ｐ明朝");
  font.vertical = 1;
  EXPECT_EQ(font.GetFaceName(), "@ＭＳ Ｐ明朝");
  font.SetFaceName("@ＭＳ 明朝");
  EXPECT_EQ(font.GetFaceName(), "@ＭＳ 明朝");
  font.SetFaceKind(9);
  EXPECT_EQ(font.faceName, "");
  font.SetSize(24);
  EXPECT_EQ(font.height, 24);
  EXPECT_EQ(font.linePitch, 24);
  font.SetTextFormat("%d向聴", 3);
  EXPECT_EQ(font.text, "3向聴");
}

TEST(TextFont, ShadowIsDrawnFirstAndTheBackgroundOnce) {
  Canvas canvas;
  CFont font = FontWith("■");
  font.SetColor(0x0000FF);  // red, as GDI writes it
  font.SetShadowColor(0x00FF00);
  font.backColor = 0xFF0000;
  font.Draw(canvas.dc, 10, 10);
  int width = 0, height = 0;
  font.GetSize(&width, &height);
  // The text lies over its shadow; the background is painted only under
  // the shadow, so the text's own top-left corner stays black.
  EXPECT_GT(canvas.Count(0xFF0000), 0);  // text: R in the top byte of B, G, R
  EXPECT_GT(canvas.Count(0x00FF00), 0);
  EXPECT_EQ(canvas.At(10, 10), 0u);
  EXPECT_EQ(canvas.At(12, 12), 0x0000FFu);  // background, 0xFF0000 as B, G, R
  EXPECT_EQ(canvas.At(10 + width - 3 + 1, 10 + height - 3 + 1), 0x0000FFu);
}

TEST(TextFont, NoColourAndNoShadowDrawsNothing) {
  Canvas canvas;
  CFont font = FontWith("麻雀");
  font.SetColor(-1);
  font.SetShadowColor(-1);
  font.Draw(canvas.dc, 0, 0);
  EXPECT_EQ(canvas.Count(0), Canvas::kWidth * Canvas::kHeight);
}

}  // namespace
}  // namespace tamskGameSDK3rd::Draw
