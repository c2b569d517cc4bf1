// Text planes over a rasteriser whose glyphs are boxes of known size, so
// that every pixel of a rendering can be worked out by hand.
#include "sdk/draw/planes/text_fast_plane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display/display_device_control.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi32.h"
#include "sdk/draw/planes/text_dib.h"
#include "tests/sdk/draw/planes/display_fixture.h"

namespace tamskGameSDK3rd::testing {
namespace {

using Draw::CFont;
using Draw::CTextDIB;
using Draw::CTextFastPlane;

// Every glyph fills the whole cell height. Half-width characters advance by
// half the cell, the others by the whole cell. ' ' draws nothing, 'i' is a
// bar cell / 32 wide at the pen, and every other glyph fills its advance.
class BoxFont : public platform::FontInstance {
 public:
  explicit BoxFont(const platform::FontRequest& request) : request(request) {
    cell_height_ = ascent_ = std::abs(request.height == 0 ? 16 : request.height);
  }
  platform::FontRequest request;

 protected:
  platform::GlyphImage Draw(char32_t code) override {
    platform::GlyphImage glyph;
    glyph.advance = code < 0x100 ? cell_height_ / 2 : cell_height_;
    if (code == ' ') return glyph;
    glyph.width = code == 'i' ? cell_height_ / 32 : glyph.advance;
    glyph.rows = cell_height_;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 255);
    return glyph;
  }
};

std::vector<std::unique_ptr<BoxFont>>& BoxFonts() {
  static std::vector<std::unique_ptr<BoxFont>> fonts;
  return fonts;
}

platform::FontInstance& BoxFontFor(const platform::FontRequest& request) {
  for (auto& font : BoxFonts()) {
    if (font->request == request) return *font;
  }
  return *BoxFonts().emplace_back(std::make_unique<BoxFont>(request));
}

std::uint32_t PixelAt(Draw::CSurfaceInfo* surface, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(surface->pixels + y * surface->pitch)[x];
}

CFont BoxText(const std::string& text, std::int32_t color, std::int32_t shadowColor) {
  CFont font;
  font.SetText(text);
  font.SetColor(color);
  font.SetShadowColor(shadowColor);
  return font;
}

class TextPlanes : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    previous_source_ = platform::SetFontInstanceSource(&BoxFontFor);
  }
  void TearDown() override {
    platform::SetFontInstanceSource(previous_source_);
    BoxFonts().clear();
    DisplayFixture::TearDown();
  }

  platform::FontInstanceSource previous_source_ = nullptr;
};

TEST_F(TextPlanes, SizeIsTheWidestLineAndTheLastLineBelowTheOthersWithAMargin) {
  struct Case {
    const char* text;
    bool italic;
    int height, pitch;
    int answer, width, rows;
  };
  const Case cases[] = {
      {"ab", false, 16, 20, 0, 2 * 8 + 3, 16 + 3},
      {"ab\nab", false, 16, 20, 0, 19, 20 + 16 + 3},  // two lines of 16 at pitch 20: 39
      {"ab\nabcd", false, 16, 20, 0, 4 * 8 + 3, 39},
      {"ab\n\nab", false, 16, 24, 0, 19, 2 * 24 + 16 + 3},
      {"ab", true, 16, 20, 0, 19 + 16 / 4, 19},  // italic lines are a quarter height wider
      {"麻雀", false, 24, 24, 0, 2 * 24 + 3, 24 + 3},
      {"", false, 16, 20, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CFont font = BoxText(c.text, 0xFFFFFF, 0x808080);
    font.height = c.height;
    font.linePitch = c.pitch;
    font.italic = c.italic;
    int width = -1, rows = -1;
    EXPECT_EQ(font.GetSize(&width, &rows), c.answer) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(rows, c.rows) << c.text;
  }
}

TEST_F(TextPlanes, DrawPutsTheShadowUnderTheTextAndTheBackgroundOnceUnderTheFirstCopy) {
  // "M " at (4, 4), 16 high: the box covers 4..11 x 4..19, the shadow box
  // 6..13 x 6..21; the line's background is 16 wide.
  constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;  // as pixels
  struct Case {
    std::int32_t color, shadow, back;
    std::uint32_t textOnly, overlap, shadowOnly, shadowLineBack, textLineBack;
  };
  const Case cases[] = {
      {0x0000FF, 0x00FF00, -1, kRed, kRed, kGreen, 0, 0},
      {0x0000FF, 0x00FF00, 0xFF0000, kRed, kRed, kGreen, kBlue, 0},
      {0x0000FF, -1, 0xFF0000, kRed, kRed, 0, 0, kBlue},
      {-1, 0x00FF00, -1, 0, kGreen, kGreen, 0, 0},
      {-1, -1, 0xFF0000, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Draw::CDIBPlane canvas;
    ASSERT_EQ(canvas.Create(32, 32, 32, false), 0);
    CFont font = BoxText("M ", c.color, c.shadow);
    font.backColor = c.back;
    font.Draw(canvas.GetDC(), 4, 4);
    Draw::CSurfaceInfo* pixels = canvas.GetSurfaceInfo();
    SCOPED_TRACE(::testing::Message() << c.color << " " << c.shadow << " " << c.back);
    EXPECT_EQ(PixelAt(pixels, 5, 5) & 0xFFFFFF, c.textOnly);
    EXPECT_EQ(PixelAt(pixels, 7, 7) & 0xFFFFFF, c.overlap);
    EXPECT_EQ(PixelAt(pixels, 13, 21) & 0xFFFFFF, c.shadowOnly);
    EXPECT_EQ(PixelAt(pixels, 18, 20) & 0xFFFFFF, c.shadowLineBack);
    EXPECT_EQ(PixelAt(pixels, 15, 4) & 0xFFFFFF, c.textLineBack);
  }
}

TEST_F(TextPlanes, SupersamplingAveragesTheCoverageOfEachBlockIntoAlpha) {
  // A red text (0x0000FF as GDI writes colours) comes out as 0x00FF0000
  // under its alpha. "i" covers 2 of 4 columns at 4 x and 1 of 2 at 2 x.
  struct Case {
    int scale;
    const char* text;
    int x;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      {4, "M", 1, 0xFFFF0000},  // 16 of 16 at 255
      {4, "i", 0, 0x7FFF0000},  // 8 of 16: 2040 / 16 = 127
      {4, "i", 1, 0x00FF0000},
      {2, "M", 1, 0xFFFF0000},
      {2, "i", 0, 0x7FFF0000},  // 2 of 4: 510 / 4 = 127
      {2, "i", 1, 0x00FF0000},
  };
  for (const Case& c : cases) {
    CTextDIB section;
    section.font = BoxText(c.text, 0x0000FF, -1);
    ASSERT_EQ(c.scale == 4 ? section.Render4x() : section.Render2x(), 0);
    int width = 0, height = 0;
    ASSERT_EQ(section.GetSize(&width, &height), 0);
    EXPECT_EQ(section.GetSurfaceInfo()->type, Draw::ST_ARGB8888);
    SCOPED_TRACE(::testing::Message() << c.scale << "x " << c.text);
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(PixelAt(section.GetSurfaceInfo(), c.x, row), c.pixel);
    }
    // The margin is averaged too: transparent where no text lies.
    EXPECT_EQ(PixelAt(section.GetSurfaceInfo(), width - 1, height - 1), 0x00FF0000u);
  }
}

TEST_F(TextPlanes, ALineOfMoreThan255BytesIsRenderedWhole) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += "麻";  // 300 bytes, 150 glyphs 16 wide
  CTextDIB section;
  section.font = BoxText(line, 0xFFFFFF, -1);
  ASSERT_EQ(section.Render4x(), 0);
  int width = 0, height = 0;
  section.GetSize(&width, &height);
  EXPECT_EQ(width, 150 * 16 + 3);
  EXPECT_EQ(PixelAt(section.GetSurfaceInfo(), 150 * 16 - 1, 15), 0xFFFFFFFFu);
}

TEST_F(TextPlanes, TheTextIsLaidOverItsShadowByTheirAlphas) {
  // White text over a black shadow: where the text is opaque it stays,
  // where only the shadow lies the shadow stays, and two half-covered
  // pixels give c = 127 * 128 / 255 = 63, d = 190, 255 * 127 / 190 = 170.
  struct Case {
    const char* text;
    int offset, x, y;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      {"M", 2, 0, 0, 0xFFFFFFFF},  // text only
      {"M", 2, 3, 3, 0xFFFFFFFF},  // text over shadow
      {"M", 2, 9, 17, 0xFF000000},  // shadow only, in the section's margin
      {"M", 2, 9, 0, 0x00FFFFFF},   // neither: the text's transparent pixel stays
      {"i", 0, 0, 5, 0xBEAAAAAA},
  };
  for (const Case& c : cases) {
    for (int scale : {2, 4}) {
      CTextDIB section;
      section.font = BoxText(c.text, 0xFFFFFF, 0x000000);
      section.font.SetShadowOffset(c.offset, c.offset);
      ASSERT_EQ(scale == 4 ? section.Render4x() : section.Render2x(), 0);
      EXPECT_EQ(PixelAt(section.GetSurfaceInfo(), c.x, c.y), c.pixel)
          << c.text << " at " << c.x << "," << c.y << " " << scale << "x";
    }
  }
}

// Each thread keeps the large one-bit drawing, the block counts and the
// pixels of the last colours from one text to the next. A text rendered
// after others on a thread is the text rendered first on a new thread:
// nothing of an earlier, larger, far larger, differently coloured or
// differently sampled text shows.
TEST_F(TextPlanes, ATextRenderedAfterOthersOnAThreadIsTheTextRenderedFirst) {
  struct Text {
    const char* text;
    int size, scale;
    std::int32_t color, shadow;
    int offset;
  };
  auto render = [](const Text& t) {
    CTextDIB section;
    section.font = BoxText(t.text, t.color, t.shadow);
    section.font.SetSize(t.size);
    section.font.SetShadowOffset(t.offset, t.offset);
    EXPECT_EQ(t.scale == 4 ? section.Render4x() : section.Render2x(), 0);
    const Draw::CSurfaceInfo& pixels = *section.GetSurfaceInfo();
    std::vector<std::uint32_t> copy;
    for (int y = 0; y < pixels.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.pixels + y * pixels.pitch);
      copy.insert(copy.end(), row, row + pixels.width);
    }
    return copy;
  };
  auto onNewThread = [](auto work) {
    std::thread thread(work);
    thread.join();
  };
  const Text before[] = {
      {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 200, 4, 0xFFFFFF, 0x000000, 2},  // kept section given back
      {"MiMiMiMi\nMM", 20, 4, 0x0000FF, 0x00FF00, 3},  // larger: ink past the next corner
      {"Mi", 16, 4, 0x00FF00, 0xFF0000, -1},            // other colours, same counts
      {"iMi", 16, 2, 0x00FFFF, 0x000000, 2},            // other counts
      {"M i", 16, 4, 0x00FFFF, -1, 0},                  // no shadow
  };
  for (const Text& label : {Text{"Mi M", 16, 4, 0x00FFFF, 0x000000, 2}, Text{"Mi M", 16, 2, 0x00FFFF, 0x000000, 2},
                            Text{"i M", 12, 4, 0x0000FF, -1, 0}}) {
    std::vector<std::uint32_t> fresh;
    onNewThread([&] { fresh = render(label); });
    ASSERT_FALSE(fresh.empty());
    for (const Text& earlier : before) {
      std::vector<std::uint32_t> after;
      onNewThread([&] {
        render(earlier);
        after = render(label);
      });
      EXPECT_TRUE(after == fresh) << label.text << " at " << label.scale << "x after " << earlier.text << " at "
                                  << earlier.size << ", " << earlier.scale << "x";
    }
  }
}

TEST_F(TextPlanes, VerticalTextIsItsLineTurnedAQuarterClockwise) {
  // The line is laid out with the at-sign face and the shadow offset
  // turned to (y, -x); turned clockwise, line pixel (c, r) lands at
  // (width - 1 - r, c).
  for (int mode = 0; mode < 3; ++mode) {
    auto render = [mode](CTextDIB& section) {
      if (mode == 0) return section.RenderPlain();
      return mode == 1 ? section.Render2x() : section.Render4x();
    };
    CTextDIB upright;
    upright.font = BoxText("Mi M\n麻", 0x0000FF, 0x00FF00);
    upright.font.SetShadowOffset(2, 3);
    upright.x = 1;
    upright.SetVertical(true);
    ASSERT_EQ(render(upright), 0);
    CTextDIB line;
    line.font = upright.font;
    line.font.vertical = 1;
    line.font.SetShadowOffset(3, -2);
    line.x = 1;
    ASSERT_EQ(render(line), 0);

    int width = 0, height = 0, lineWidth = 0, lineHeight = 0;
    upright.GetSize(&width, &height);
    line.GetSize(&lineWidth, &lineHeight);
    ASSERT_EQ(width, lineHeight);
    ASSERT_EQ(height, lineWidth);
    EXPECT_EQ(upright.GetSurfaceInfo()->type, line.GetSurfaceInfo()->type);
    int mismatches = 0;
    for (int r = 0; r < lineHeight; ++r) {
      for (int c = 0; c < lineWidth; ++c) {
        mismatches += PixelAt(upright.GetSurfaceInfo(), width - 1 - r, c) !=
                      PixelAt(line.GetSurfaceInfo(), c, r);
      }
    }
    EXPECT_EQ(mismatches, 0) << "mode " << mode;
  }
}

TEST_F(TextPlanes, TheRasteriserGetsTheFaceAndQualityAsSet) {
  CFont font = BoxText("ab", 0xFFFFFF, -1);
  int width = 0, height = 0;
  font.SetQuality(4);
  font.SetQuality(7);  // ignored: stays non-antialiased
  font.SetFaceKind(9);  // no such kind: an empty face
  font.GetSize(&width, &height);
  ASSERT_EQ(BoxFonts().size(), 1u);
  EXPECT_TRUE(BoxFonts().back()->request.monochrome);
  EXPECT_EQ(BoxFonts().back()->request.face, "");
  font.SetFaceKind(1);
  font.vertical = 1;
  font.GetSize(&width, &height);
  EXPECT_EQ(BoxFonts().back()->request.face, "@ＭＳ Ｐゴシック");
}

// The text planes hold exactly what their CTextDIB renders.
TEST_F(TextPlanes, AntialiasedPlanesHoldTheRenderedSectionAndFollowTheText) {
  Display();
  for (int mode : {2, 3}) {
    CTextFastPlane plane(&Display());
    plane.font = BoxText("Mi\nM", 0x00FFFF, 0x000000);
    plane.textX = 1;
    plane.textY = 2;
    ASSERT_EQ(mode == 3 ? plane.UpdateTextAlpha() : plane.UpdateText2x(), 0);
    EXPECT_EQ(plane.renderMode, mode);
    EXPECT_EQ(plane.GetSurfaceType(), Draw::ST_ARGB8888);
    CTextDIB section;
    section.font = plane.font;
    section.x = 1;
    section.y = 2;
    ASSERT_EQ(mode == 3 ? section.Render4x() : section.Render2x(), 0);
    int width = 0, height = 0, planeWidth = 0, planeHeight = 0;
    section.GetSize(&width, &height);
    ASSERT_EQ(plane.GetSize(&planeWidth, &planeHeight), 0);
    ASSERT_EQ(planeWidth, width);
    ASSERT_EQ(planeHeight, height);
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        mismatches +=
            PixelAt(plane.GetSurfaceInfo(), x, y) != PixelAt(section.GetSurfaceInfo(), x, y);
      }
    }
    EXPECT_EQ(mismatches, 0) << "mode " << mode;

    // A new text renders again at its own size; a vertical one turned.
    plane.font.SetText("MMMM");
    plane.vertical = 1;
    ASSERT_EQ(plane.UpdateText(), 0);
    plane.GetSize(&planeWidth, &planeHeight);
    EXPECT_EQ(planeWidth, 16 + 3);
    EXPECT_EQ(planeHeight, 4 * 8 + 3);
    EXPECT_EQ(PixelAt(plane.GetSurfaceInfo(), planeWidth - 1 - 2 - 5, 1 + 5) >> 24, 255u);
  }
}

// A plane keeps its layout while nothing that decides the text changes:
// rendered again after any one change it holds what a new plane holds, and
// rendered again unchanged it is whole again, whatever was drawn into it.
TEST_F(TextPlanes, APlaneRenderedAgainFollowsEveryChangeOfItsText) {
  auto same = [](CTextFastPlane& a, CTextFastPlane& b) {
    int aw = 0, ah = 0, bw = 0, bh = 0;
    a.GetSize(&aw, &ah);
    b.GetSize(&bw, &bh);
    if (aw != bw || ah != bh) return false;
    for (int y = 0; y < ah; ++y) {
      for (int x = 0; x < aw; ++x) {
        if (PixelAt(a.GetSurfaceInfo(), x, y) != PixelAt(b.GetSurfaceInfo(), x, y)) return false;
      }
    }
    return true;
  };
  const std::vector<std::pair<const char*, void (*)(CTextFastPlane&)>> changes = {
      {"text", [](CTextFastPlane& p) { p.font.SetText("MiM"); }},
      {"colour", [](CTextFastPlane& p) { p.font.SetColor(0x0000FF); }},
      {"shadow colour", [](CTextFastPlane& p) { p.font.SetShadowColor(0x00FF00); }},
      {"shadow offset", [](CTextFastPlane& p) { p.font.SetShadowOffset(-1, 3); }},
      {"size", [](CTextFastPlane& p) { p.font.SetSize(20); }},
      {"place", [](CTextFastPlane& p) { p.textX = 3; }},
      {"direction", [](CTextFastPlane& p) { p.vertical = 1; }},
      {"underline", [](CTextFastPlane& p) { p.font.underline = 1; }},
  };
  for (const auto& [what, change] : changes) {
    for (int mode : {2, 3}) {
      auto render = [mode](CTextFastPlane& p) { return mode == 3 ? p.UpdateTextAlpha() : p.UpdateText2x(); };
      CTextFastPlane plane(&Display()), fresh(&Display());
      plane.font = fresh.font = BoxText("Mi", 0x00FFFF, 0x000000);
      ASSERT_EQ(render(plane), 0);
      change(plane);
      change(fresh);
      ASSERT_EQ(render(plane), 0);
      ASSERT_EQ(render(fresh), 0);
      EXPECT_TRUE(same(plane, fresh)) << what << " at mode " << mode;
      plane.SetFillColor(0x00123456);
      plane.Clear(nullptr);
      ASSERT_EQ(plane.UpdateText(), 0);
      EXPECT_TRUE(same(plane, fresh)) << what << " at mode " << mode << ", drawn over";
    }
  }
}

TEST_F(TextPlanes, APlainPlaneIsTheDisplaysFormatOnItsFillColourKeyedByIt) {
  CTextFastPlane plane(&Display());
  plane.font = BoxText("M", 0x0000FF, 0x00FF00);
  plane.SetFillColor(0x00102030);
  ASSERT_EQ(plane.UpdateTextPlain(), 0);
  EXPECT_EQ(plane.renderMode, 1);
  EXPECT_EQ(plane.GetSurfaceType(), Draw::ST_XRGB8888);
  EXPECT_EQ(plane.GetColorKey() & 0xFFFFFF, 0x102030u);
  Draw::CSurfaceInfo* pixels = plane.GetSurfaceInfo();
  EXPECT_EQ(PixelAt(pixels, 1, 1) & 0xFFFFFF, 0xFF0000u);  // text
  EXPECT_EQ(PixelAt(pixels, 9, 17) & 0xFFFFFF, 0x00FF00u);  // shadow
  EXPECT_EQ(PixelAt(pixels, 9, 0) & 0xFFFFFF, 0x102030u);  // fill

  // A lost surface is made again and the text rendered into it again.
  platform::display::LoseAllSurfaces();
  ASSERT_EQ(Display().ChangeDisplay(false), 0);
  pixels = plane.GetSurfaceInfo();
  EXPECT_EQ(PixelAt(pixels, 1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(PixelAt(pixels, 9, 17) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(TextPlanes, AnEmptyTextLeavesThePlaneEmpty) {
  struct Case {
    int mode, answer;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
    CTextFastPlane plane(&Display());
    plane.font = BoxText("M", 0xFFFFFF, -1);
    plane.renderMode = c.mode;
    ASSERT_EQ(plane.UpdateText(), 0);
    plane.font.SetText("");
    EXPECT_EQ(plane.UpdateText(), c.answer) << c.mode;
    int width = 0, height = 0;
    EXPECT_EQ(plane.GetSize(&width, &height), 1) << c.mode;
    EXPECT_EQ(plane.renderMode, c.mode);
  }
  CTextFastPlane fresh(&Display());
  fresh.font = BoxText("M", 0xFFFFFF, -1);
  EXPECT_EQ(fresh.UpdateText(), 0);  // nothing rendered yet: nothing to do
  int width = 0, height = 0;
  EXPECT_EQ(fresh.GetSize(&width, &height), 1);
}

}  // namespace
}  // namespace tamskGameSDK3rd::testing
