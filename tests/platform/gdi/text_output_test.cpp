#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gdi32.h"

namespace {

// A top-down 32-bit section in a memory context, filled black, with a font
// selected; everything is freed at the end.
struct TextCanvas {
  static constexpr int kWidth = 400, kHeight = 120;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old_bitmap = nullptr, old_font = nullptr;
  std::uint32_t* pixels = nullptr;

  explicit TextCanvas(HFONT f) : font(f) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<std::uint32_t*>(bits);
    old_bitmap = SelectObject(dc, bitmap);
    old_font = SelectObject(dc, font);
  }
  ~TextCanvas() {
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(font);
  }
  std::uint32_t At(int x, int y) const { return pixels[y * kWidth + x]; }
  SIZE Extent(const std::string& text) const {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size));
    return size;
  }
  void Draw(int x, int y, const std::string& text) const {
    EXPECT_TRUE(TextOutA(dc, x, y, text.data(), static_cast<int>(text.size())));
  }
  // The bounding box of every pixel that is not black.
  RECT Ink() const {
    RECT box{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((At(x, y) & 0xFFFFFF) == 0) continue;
        box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    return box;
  }
};

HFONT MakeFont(int height, const char* face, int weight = FW_NORMAL,
               DWORD quality = PROOF_QUALITY) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, quality, FF_MODERN, face);
}

// The faces the game names, at the sizes it uses: the cell height is the
// height asked for, and a fixed-width face gives a full-width character
// twice the width of a half-width one.
TEST(TextOutput, CellHeightsAndExtentsOfTheGameFaces) {
  const struct {
    const char* face;
    bool fixed;
  } faces[] = {{"ＭＳ ゴシック", true},
               {"ＭＳ Ｐゴシック", false},
               {"ＭＳ 明朝", true},
               {"ＭＳ Ｐ明朝", false},
               {"MS UI Gothic", false}};
  for (const auto& face : faces) {
    for (int height : {16, 20, 24, 36, 45}) {
      SCOPED_TRACE(std::string(face.face) + " " + std::to_string(height));
      TextCanvas canvas(MakeFont(height, face.face));
      const SIZE full = canvas.Extent("麻");
      const SIZE half = canvas.Extent("1");
      EXPECT_EQ(full.cy, height);
      EXPECT_EQ(half.cy, height);
      EXPECT_GE(full.cx, height * 3 / 4);
      EXPECT_LE(full.cx, height * 5 / 4);
      if (face.fixed) {
        EXPECT_NEAR(full.cx, 2 * half.cx, 1);
      }
      EXPECT_EQ(canvas.Extent("麻雀").cx, 2 * full.cx);
      EXPECT_EQ(canvas.Extent("").cx, 0);
    }
  }
}

// A text measured in a font that has drawn none of its glyphs yet is as
// wide as the same text measured once they are drawn, in every style.
TEST(TextOutput, ExtentsBeforeAndAfterDrawingAgree) {
  const struct {
    int height, weight;
    bool italic;
    DWORD quality;
    const char* face;
  } fonts[] = {
      {23, 301, false, PROOF_QUALITY, "ＭＳ ゴシック"},
      {37, 701, false, PROOF_QUALITY, "ＭＳ Ｐゴシック"},
      {29, 302, true, PROOF_QUALITY, "ＭＳ 明朝"},
      {96, 303, false, NONANTIALIASED_QUALITY, "ＭＳ ゴシック"},
      {61, 901, true, NONANTIALIASED_QUALITY, "@ＭＳ Ｐゴシック"},
  };
  const std::string text = "麻雀 ３向聴 Ag～ー「一」";
  for (const auto& font : fonts) {
    TextCanvas canvas(CreateFontA(font.height, 0, 0, 0, font.weight, font.italic, 0, 0, SHIFTJIS_CHARSET, 0,
                                  0, font.quality, FF_MODERN, font.face));
    const SIZE measured = canvas.Extent(text);
    canvas.Draw(0, 0, text);
    const SIZE drawn = canvas.Extent(text);
    EXPECT_EQ(measured.cx, drawn.cx) << font.face << " " << font.height;
    EXPECT_EQ(measured.cy, drawn.cy) << font.face << " " << font.height;
  }
}

// Fonts of one face and height share what FreeType sets up for the size.
// A font draws the same pixels whether it is the first at its height or
// comes after others that share or must not share its size: other weights,
// a slant, the at-sign face, one-bit drawing, the same number as an em
// height instead of a cell, and another height.
TEST(TextOutput, FontsOfOneHeightDrawAsIfEachWereTheFirst) {
  struct Font {
    int height, weight;
    bool italic;
    DWORD quality;
    const char* face;
  };
  const auto draw = [](const Font& font) {
    TextCanvas canvas(CreateFontA(font.height, 0, 0, 0, font.weight, font.italic, 0, 0, SHIFTJIS_CHARSET, 0,
                                  0, font.quality, FF_MODERN, font.face));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    canvas.Draw(2, 2, "練習 ３向聴 Ag");
    return std::vector<std::uint32_t>(canvas.pixels,
                                      canvas.pixels + TextCanvas::kWidth * TextCanvas::kHeight);
  };
  // Each pair draws alike: the first draws before every other font of the
  // height, the second after all of them.
  const struct {
    Font first, second;
  } pairs[] = {
      {{47, 305, false, PROOF_QUALITY, "ＭＳ ゴシック"}, {47, 306, false, PROOF_QUALITY, "ＭＳ ゴシック"}},
      {{47, 307, false, NONANTIALIASED_QUALITY, "ＭＳ ゴシック"},
       {47, 308, false, NONANTIALIASED_QUALITY, "ＭＳ ゴシック"}},
      {{-47, 309, false, PROOF_QUALITY, "ＭＳ ゴシック"}, {-47, 310, false, PROOF_QUALITY, "ＭＳ ゴシック"}},
  };
  std::vector<std::vector<std::uint32_t>> firsts;
  for (const auto& pair : pairs) firsts.push_back(draw(pair.first));
  for (const Font& other : {Font{47, 800, false, PROOF_QUALITY, "ＭＳ ゴシック"},
                            Font{47, 311, true, NONANTIALIASED_QUALITY, "ＭＳ ゴシック"},
                            Font{47, 312, false, PROOF_QUALITY, "@ＭＳ ゴシック"},
                            Font{-47, 801, true, NONANTIALIASED_QUALITY, "ＭＳ ゴシック"},
                            Font{31, 313, false, PROOF_QUALITY, "ＭＳ ゴシック"}}) {
    draw(other);
  }
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    EXPECT_TRUE(std::any_of(firsts[i].begin(), firsts[i].end(), [](std::uint32_t p) { return p != 0; }));
    EXPECT_TRUE(draw(pairs[i].second) == firsts[i]) << pairs[i].first.height << " " << pairs[i].first.quality;
  }
}

TEST(TextOutput, InkLandsInsideTheMeasuredCell) {
  TextCanvas canvas(MakeFont(24, "ＭＳ ゴシック"));
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextColor(canvas.dc, RGB(0x10, 0x80, 0xF0));
  const std::string text = "麻雀思牌塾 ３向聴";
  const SIZE size = canvas.Extent(text);
  canvas.Draw(30, 40, text);
  const RECT ink = canvas.Ink();
  EXPECT_GE(ink.left, 30);
  EXPECT_GE(ink.top, 40);
  EXPECT_LE(ink.right, 30 + size.cx);
  EXPECT_LE(ink.bottom, 40 + size.cy);
  // The text covers most of its cell, so nothing was drawn at a wrong size.
  EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4);
  EXPECT_GT(ink.bottom - ink.top, size.cy / 2);
  // Fully covered pixels carry the text colour in B, G and R.
  bool solid = false;
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) solid |= (canvas.At(x, y) & 0xFFFFFF) == 0x1080F0u;
  }
  EXPECT_TRUE(solid);
}

TEST(TextOutput, OpaqueModeFillsExactlyTheExtent) {
  TextCanvas canvas(MakeFont(20, "ＭＳ Ｐゴシック"));
  SetBkMode(canvas.dc, OPAQUE);
  SetBkColor(canvas.dc, RGB(0, 0, 0xFF));
  const SIZE size = canvas.Extent("リーチ");
  canvas.Draw(5, 7, "リーチ");
  const RECT ink = canvas.Ink();
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 7);
  EXPECT_EQ(ink.right, 5 + size.cx);
  EXPECT_EQ(ink.bottom, 7 + size.cy);
  EXPECT_EQ(canvas.At(5, 7) & 0xFFFFFF, 0x0000FFu);  // blue: B, G, R bytes
}

TEST(TextOutput, NonAntialiasedQualityGivesFullOrNoCoverage) {
  for (DWORD quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY}) {
    TextCanvas canvas(MakeFont(16, "ＭＳ 明朝", FW_NORMAL, quality));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    canvas.Draw(0, 0, "麻雀思牌塾");
    bool partial = false;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 100; ++x) {
        const std::uint32_t blue = canvas.At(x, y) & 0xFF;
        partial |= blue != 0 && blue != 255;
      }
    }
    EXPECT_EQ(partial, quality == ANTIALIASED_QUALITY);
  }
}

int InkCount(const TextCanvas& canvas) {
  int count = 0;
  for (int i = 0; i < TextCanvas::kWidth * TextCanvas::kHeight; ++i) count += canvas.pixels[i] & 0xFF;
  return count;
}

TEST(TextOutput, HeavyWeightsAreDrawnBolder) {
  int previous = 0;
  for (int weight : {FW_LIGHT, FW_BOLD}) {
    TextCanvas canvas(MakeFont(24, "ＭＳ ゴシック", weight));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    canvas.Draw(0, 0, "練習モード");
    const int ink = InkCount(canvas);
    EXPECT_GT(ink, previous * 11 / 10) << weight;
    previous = ink;
  }
}

// An "@" face lays full-width glyphs on their side: a horizontal stroke
// becomes a vertical one, while half-width characters and the marks whose
// vertical form is the mark turned (long vowel, wave) stay as they are.
TEST(TextOutput, AtFaceTurnsFullWidthGlyphs) {
  struct Case {
    const char* face;
    const char* text;
    bool tall;
  };
  for (const Case& c : {Case{"ＭＳ ゴシック", "一", false}, Case{"@ＭＳ ゴシック", "一", true},
                        Case{"@ＭＳ ゴシック", "ー", false}, Case{"@ＭＳ ゴシック", "～", false}}) {
    const char* face = c.face;
    TextCanvas canvas(MakeFont(36, face));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    canvas.Draw(10, 10, c.text);
    const RECT ink = canvas.Ink();
    const bool tall = ink.bottom - ink.top > ink.right - ink.left;
    EXPECT_EQ(tall, c.tall) << face << " " << c.text;
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + 36);
  }
}

TEST(TextOutput, UnderlineAndStrikeOutSpanTheText) {
  RECT bars[2];
  for (int line = 0; line < 2; ++line) {
    TextCanvas canvas(CreateFontA(24, 0, 0, 0, FW_NORMAL, 0, line == 0, line == 1,
                                  SHIFTJIS_CHARSET, 0, 0, PROOF_QUALITY, FF_MODERN,
                                  "ＭＳ ゴシック"));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    const SIZE size = canvas.Extent("  ");
    canvas.Draw(0, 0, "  ");  // blanks: only the bar is drawn
    bars[line] = canvas.Ink();
    EXPECT_EQ(bars[line].left, 0);
    EXPECT_EQ(bars[line].right, size.cx);
    EXPECT_LE(bars[line].bottom, 24);
  }
  EXPECT_GT(bars[0].top, bars[1].bottom);  // the underline below the strike-out
}

// A section of any layout in a memory context, painted with a pattern that
// tells neighbouring pixels apart, so that a blend over the wrong pixel shows.
struct FormatCanvas {
  static constexpr int kWidth = 90, kHeight = 40;
  struct Info {
    BITMAPINFOHEADER header{};
    DWORD extra[256]{};  // a colour table, or the three masks
  } info;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old_bitmap = nullptr;

  FormatCanvas(int bits, DWORD compression, std::initializer_list<DWORD> extra) {
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kWidth;
    info.header.biHeight = kHeight;  // bottom-up, as the rows' order must not matter
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = compression;
    std::copy(extra.begin(), extra.end(), info.extra);
    void* unused = nullptr;
    bitmap = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                              &unused, nullptr, 0);
    old_bitmap = SelectObject(dc, bitmap);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) SetPixel(dc, x, y, Pattern(x, y));
    }
  }
  static COLORREF Pattern(int x, int y) {
    return RGB(static_cast<BYTE>(x * 2), static_cast<BYTE>(y * 6),
               static_cast<BYTE>(x * 7 + y * 3));
  }
  ~FormatCanvas() {
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

std::uint8_t Mix(int over, int under, int coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// Text drawn into every layout, clipped at each edge of the section, is the
// text colour blended by the glyphs' coverage over what each pixel held,
// stored as SetPixel stores it. The coverage comes from the same text drawn
// white on black where nothing clips.
TEST(TextOutput, TextBlendsIntoEveryLayoutAsSinglePixelsWould) {
  const struct Layout {
    const char* name;
    int bits;
    DWORD compression;
    std::initializer_list<DWORD> extra;
  } layouts[] = {
      {"32-bit", 32, BI_RGB, {}},
      {"32-bit BGR masks", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}},
      {"24-bit", 24, BI_RGB, {}},
      {"16-bit 555", 16, BI_RGB, {}},
      {"16-bit 565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
      {"8-bit grey table", 8, BI_RGB, {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF}},
      {"1-bit black and white", 1, BI_RGB, {0x000000, 0xFFFFFF}},
      {"1-bit white and black", 1, BI_RGB, {0xFFFFFF, 0x000000}},
  };
  const std::string text = "麻雀 3向聴";
  const COLORREF color = RGB(0xF0, 0x80, 0x10);
  const COLORREF back = RGB(0x20, 0x40, 0x60);
  // Monochrome glyphs are laid into one-bit layouts a byte at a time.
  for (const auto& [underline, quality] : {std::pair{false, PROOF_QUALITY}, std::pair{true, PROOF_QUALITY},
                                           std::pair{false, NONANTIALIASED_QUALITY}}) {
    HFONT font = CreateFontA(24, 0, 0, 0, FW_BOLD, 0, underline, 0, SHIFTJIS_CHARSET, 0, 0,
                             quality, FF_MODERN, "ＭＳ ゴシック");
    TextCanvas coverage(font);  // deletes the font
    SetBkMode(coverage.dc, TRANSPARENT);
    SetTextColor(coverage.dc, RGB(255, 255, 255));
    constexpr int kOrigin = 50;
    coverage.Draw(kOrigin, kOrigin, text);
    const SIZE extent = coverage.Extent(text);
    for (const Layout& layout : layouts) {
      for (const POINT at : {POINT{-20, -9}, POINT{FormatCanvas::kWidth - 60, 25}}) {
        for (int mode : {TRANSPARENT, OPAQUE}) {
          SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(at.x) + ", " +
                       std::to_string(at.y) + (mode == OPAQUE ? " opaque" : " transparent") +
                       (underline ? " underlined" : "") +
                       (quality == NONANTIALIASED_QUALITY ? " monochrome" : ""));
          FormatCanvas drawn(layout.bits, layout.compression, layout.extra);
          FormatCanvas expected(layout.bits, layout.compression, layout.extra);
          SelectObject(drawn.dc, font);
          SetBkMode(drawn.dc, mode);
          SetBkColor(drawn.dc, back);
          SetTextColor(drawn.dc, color);
          EXPECT_TRUE(TextOutA(drawn.dc, at.x, at.y, text.data(), static_cast<int>(text.size())));
          for (int y = 0; y < FormatCanvas::kHeight; ++y) {
            for (int x = 0; x < FormatCanvas::kWidth; ++x) {
              const int cx = x - at.x, cy = y - at.y;
              const bool in_cell = cx >= 0 && cy >= 0 && cx < extent.cx && cy < extent.cy;
              if (mode == OPAQUE && in_cell) SetPixel(expected.dc, x, y, back);
              const int c =
                  in_cell ? static_cast<int>(coverage.At(kOrigin + cx, kOrigin + cy) & 0xFF) : 0;
              if (c == 0) continue;
              const COLORREF under = GetPixel(expected.dc, x, y);
              SetPixel(expected.dc, x, y,
                       RGB(Mix(GetRValue(color), GetRValue(under), c),
                           Mix(GetGValue(color), GetGValue(under), c),
                           Mix(GetBValue(color), GetBValue(under), c)));
            }
          }
          int differing = 0;
          for (int y = 0; y < FormatCanvas::kHeight; ++y) {
            for (int x = 0; x < FormatCanvas::kWidth; ++x) {
              differing += GetPixel(drawn.dc, x, y) != GetPixel(expected.dc, x, y);
            }
          }
          EXPECT_EQ(differing, 0);
        }
      }
    }
  }
}

// Large monochrome glyphs, as antialiased text draws them, are laid into a
// one-bit section many bytes at a time: each pixel is set, or cleared where
// the text colour is the table's first entry, exactly where the same text
// drawn white into a 32-bit section on black is white, at every bit offset
// and clipped at each edge.
TEST(TextOutput, LargeGlyphsLandInOneBitSectionsWhereThirtyTwoBitSectionsShowThem) {
  TextCanvas reference(MakeFont(96, "ＭＳ ゴシック", FW_BOLD, NONANTIALIASED_QUALITY));
  SetBkMode(reference.dc, TRANSPARENT);
  SetTextColor(reference.dc, RGB(255, 255, 255));
  const std::string text = "麻雀";
  struct Table {
    const char* name;
    RGBQUAD colors[2];
    std::uint8_t fill;  // every pixel before the text
  };
  const Table tables[] = {{"set", {{0, 0, 0, 0}, {255, 255, 255, 0}}, 0x00},
                          {"cleared", {{255, 255, 255, 0}, {0, 0, 0, 0}}, 0xFF}};
  for (const Table& table : tables) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = TextCanvas::kWidth;
    info.header.biHeight = -TextCanvas::kHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    std::copy(std::begin(table.colors), std::end(table.colors), info.colors);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_font = SelectObject(dc, reference.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const int pitch = (TextCanvas::kWidth + 31) / 32 * 4;
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (const POINT at : {POINT{-37, 0}, POINT{-5, 10}, POINT{0, -20}, POINT{1, 0}, POINT{3, 5},
                           POINT{6, 30}, POINT{7, 0}, POINT{250, 2}}) {
      SCOPED_TRACE(std::string(table.name) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      std::fill_n(reference.pixels, TextCanvas::kWidth * TextCanvas::kHeight, 0u);
      reference.Draw(at.x, at.y, text);
      std::fill_n(rows, static_cast<std::size_t>(pitch) * TextCanvas::kHeight, table.fill);
      EXPECT_TRUE(TextOutA(dc, at.x, at.y, text.data(), static_cast<int>(text.size())));
      int differing = 0, inked = 0;
      for (int y = 0; y < TextCanvas::kHeight; ++y) {
        for (int x = 0; x < TextCanvas::kWidth; ++x) {
          const bool white = (reference.At(x, y) & 0xFFFFFF) == 0xFFFFFF;
          const bool bit = (rows[y * pitch + x / 8] >> (7 - x % 8) & 1) != 0;
          differing += bit != (white ? table.fill == 0 : table.fill != 0);
          inked += white;
        }
      }
      EXPECT_EQ(differing, 0);
      EXPECT_GT(inked, 500);
    }
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// The font engine's faces, fonts and glyphs are shared by every thread:
// texts drawn on several threads at once, in fonts none has used before,
// come out as the same texts drawn on one.
TEST(TextOutput, TextsDrawnOnSeveralThreadsAtOnceMatchTextsDrawnAlone) {
  constexpr int kThreads = 4;
  const auto draw = [](int height) {
    TextCanvas canvas(MakeFont(height, "MS UI Gothic", FW_BOLD));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    canvas.Draw(3, 3, "練習モード 3向聴");
    return std::vector<std::uint32_t>(canvas.pixels,
                                      canvas.pixels + TextCanvas::kWidth * TextCanvas::kHeight);
  };
  std::vector<std::vector<std::uint32_t>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&drawn, &draw, i] { drawn[i] = draw(31 + i % 2); });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_TRUE(std::any_of(drawn[i].begin(), drawn[i].end(), [](std::uint32_t p) { return p != 0; }));
    EXPECT_TRUE(drawn[i] == draw(31 + i % 2)) << i;
  }
}

TEST(TextOutput, SettersAnswerThePreviousValueAndRefuseBadInput) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetTextColor(dc, 0x123456), 0x000000u);
  EXPECT_EQ(SetTextColor(dc, 0), 0x123456u);
  EXPECT_EQ(SetBkColor(dc, 0x010203), 0xFFFFFFu);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  SIZE size{};
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
  EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 3));
  EXPECT_EQ(MakeFont(16, "a face name that is much longer than thirty-one bytes"), nullptr);
  // A selected font stays until it is deselected.
  HFONT font = MakeFont(16, "ＭＳ ゴシック");
  HGDIOBJ old = SelectObject(dc, font);
  EXPECT_FALSE(DeleteObject(font));
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(font));
}

}  // namespace
