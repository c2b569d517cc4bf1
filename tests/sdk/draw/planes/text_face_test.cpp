// Text through FreeType with the installed Japanese faces, at the sizes the
// game uses: cell heights as asked, sane and stable extents, real coverage.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi32.h"
#include "sdk/draw/planes/text_dib.h"
#include "sdk/draw/planes/text_font.h"

namespace tamskGameSDK3rd::testing {
namespace {

// fixedWidth marks the faces whose glyphs all share one advance, which the fixed-width branch of
// the extent test relies on.
struct GameFace {
  const char* name;
  bool fixedWidth;
};
constexpr GameFace kGameFaces[] = {
    {"ＭＳ ゴシック", true}, {"ＭＳ Ｐゴシック", false}, {"ＭＳ 明朝", true},
    {"ＭＳ Ｐ明朝", false},  {"MS UI Gothic", false},
};
// Pixel heights handed to CreateFontA; the tests expect each measured cell height to equal the
// size exactly.
constexpr int kGameSizes[] = {16, 20, 24, 36, 45};

// A memory context holding a font of the face at the size.
class FaceContext {
 public:
  // The members are declared in the order dc_, font_, old_, so SelectObject receives an already
  // created context and font. old_ keeps the context's previous font so the destructor can put it
  // back.
  FaceContext(const char* face, int size)
      : dc_(CreateCompatibleDC(nullptr)),
        font_(CreateFontA(size, 0, 0, 0, 300, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN, face)),
        old_(SelectObject(dc_, font_)) {}
  // The old font goes back in first, so the font is no longer selected when it is deleted.
  ~FaceContext() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  FaceContext(const FaceContext&) = delete;
  FaceContext& operator=(const FaceContext&) = delete;

  // The A variant measures bytes, so text.size() is a byte count rather than a character count. If
  // the call fails, the {-1, -1} start value comes back and the EXPECT records the failure.
  SIZE Extent(const std::string& text) const {
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size));
    return size;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

TEST(TextFaces, EveryGameFaceMeasuresItsCellAndSaneStableWidths) {
  for (const GameFace& face : kGameFaces) {
    for (int size : kGameSizes) {
      SCOPED_TRACE(::testing::Message() << face.name << " " << size);
      FaceContext context(face.name, size);
      const SIZE full = context.Extent("麻");
      EXPECT_EQ(full.cy, size);
      // A full-width character is about one em, which lies inside the cell.
      EXPECT_GE(full.cx, size * 3 / 4);
      EXPECT_LE(full.cx, size);
      // Ten full-width characters and one space. At size 16 the width must lie above 40 and at or
      // below 176.
      const SIZE label = context.Extent("麻雀思牌塾 練習モード");
      EXPECT_EQ(label.cy, size);
      // Measuring the same text a second time must give the same width.
      EXPECT_EQ(context.Extent("麻雀思牌塾 練習モード").cx, label.cx);  // the cache changes nothing
      EXPECT_GT(label.cx, 5 * size / 2);
      EXPECT_LE(label.cx, 11 * size);
      if (face.fixedWidth) {
        for (const char* character : {"リ", "３", "～", "ー", "牌"}) {
          EXPECT_EQ(context.Extent(character).cx, full.cx) << character;
        }
        // Half-width 'a' is half a full cell, and one pixel is allowed for rounding an odd cell.
        EXPECT_NEAR(2 * context.Extent("a").cx, full.cx, 1);
        // At a cell 16 wide this is 160 plus the width of the space.
        EXPECT_EQ(label.cx, 10 * full.cx + context.Extent(" ").cx);
      }
    }
  }
}

// Two lines at a pitch of one size plus a 3-pixel margin: size 20 gives 43. The width must be at
// least three full-width cells at three quarters of an em plus the margin, so size 20 gives 45 + 3
// = 48.
TEST(TextFaces, CFontSizesFollowTheCellHeight) {
  for (int size : kGameSizes) {
    Draw::CFont font;
    font.SetText("３向聴\nリーチ");
    font.SetSize(size);
    int width = 0, height = 0;
    ASSERT_EQ(font.GetSize(&width, &height), 0);
    EXPECT_EQ(height, size + size + 3) << size;
    EXPECT_GE(width, 3 * size * 3 / 4 + 3) << size;
  }
}

// The top byte of each pixel is alpha. Fully opaque white counts as stroke, fully opaque black as
// shadow, and partial alpha as a soft edge.
TEST(TextFaces, AnAntialiasedLabelHasSolidStrokesSoftEdgesAndAShadow) {
  Draw::CTextDIB section;
  section.font.SetText("麻雀");
  section.font.SetSize(24);
  section.font.SetColor(0xFFFFFF);
  section.font.SetShadowColor(0x000000);
  ASSERT_EQ(section.Render4x(), 0);
  Draw::CSurfaceInfo* pixels = section.GetSurfaceInfo();
  int solidWhite = 0, soft = 0, solidShadow = 0;
  for (int y = 0; y < pixels->height; ++y) {
    // pitch is in bytes, so the row start is found on the byte pointer before it is cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels->pixels + y * pixels->pitch);
    for (int x = 0; x < pixels->width; ++x) {
      const std::uint32_t alpha = row[x] >> 24;
      solidWhite += row[x] == 0xFFFFFFFFu;
      solidShadow += row[x] == 0xFF000000u;
      soft += alpha > 0 && alpha < 255;
    }
  }
  const int area = pixels->width * pixels->height;
  EXPECT_GT(solidWhite, area / 20);
  EXPECT_GT(solidShadow, area / 50);
  EXPECT_GT(soft, area / 50);
}

// A black fill is counted from a one-bit drawing, any other fill from a
// 32-bit one; both must give the same pixels, whatever the shadow's offset
// (text drawn partly outside the large drawing), the direction, the scale
// and the lines drawn with the text.
TEST(TextFaces, BlackAndColouredFillsRenderTheSameLabel) {
  struct Case {
    const char* text;
    int size, shadowX, shadowY;
    bool vertical, underline, italic;
  };
  const Case cases[] = {
      {"練習モード ～牌効率編～", 24, 2, 2, false, false, false},
      {"３向聴\nリーチ", 20, -3, -2, false, false, false},
      {"Ag麻雀", 45, 5, -4, false, true, true},
      {"一発ツモ", 16, -1, 3, true, false, false},
      {"ドラ 3", 60, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    for (int scale : {2, 4}) {
      // Each call builds a new section and hands ownership back, so both renderings stay alive for
      // the comparison.
      auto render = [&](std::uint32_t fill) {
        auto section = std::make_unique<Draw::CTextDIB>();
        section->font.SetText(c.text);
        section->font.SetSize(c.size);
        section->font.SetShadowOffset(c.shadowX, c.shadowY);
        section->font.underline = c.underline;
        section->font.italic = c.italic;
        section->SetVertical(c.vertical);
        section->GetSurfaceInfo()->fillColor = fill;
        EXPECT_EQ(scale == 4 ? section->Render4x() : section->Render2x(), 0);
        return section;
      };
      // 0x000100 is almost black but not zero, so it takes the 32-bit path while matching black's
      // pixels.
      const auto black = render(0), green = render(0x000100);
      Draw::CSurfaceInfo& a = *black->GetSurfaceInfo();
      Draw::CSurfaceInfo& b = *green->GetSurfaceInfo();
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      int differing = 0;
      for (int y = 0; y < a.height; ++y) {
        // Only width * 4 bytes of each row are compared, leaving any row padding out. Each row
        // with any difference counts once.
        differing += std::memcmp(a.pixels + y * a.pitch, b.pixels + y * b.pitch,
                                 static_cast<std::size_t>(a.width) * 4) != 0;
      }
      EXPECT_EQ(differing, 0) << c.text << " at " << scale;
    }
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd::testing
