#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/font_engine.h"

namespace {

using platform::FontInstance;
using platform::FontRequest;
using platform::GlyphImage;

void ExpectSameGlyph(const GlyphImage& together, const GlyphImage& alone, char32_t code) {
  EXPECT_EQ(together.x, alone.x) << static_cast<unsigned>(code);
  EXPECT_EQ(together.y, alone.y) << static_cast<unsigned>(code);
  EXPECT_EQ(together.width, alone.width) << static_cast<unsigned>(code);
  EXPECT_EQ(together.rows, alone.rows) << static_cast<unsigned>(code);
  EXPECT_EQ(together.advance, alone.advance) << static_cast<unsigned>(code);
  EXPECT_TRUE(together.coverage == alone.coverage) << static_cast<unsigned>(code);
  EXPECT_TRUE(together.ink == alone.ink) << static_cast<unsigned>(code);
}

// The glyphs of a text readied together come out as the same bytes as when
// the engine draws each alone, in every style the engine draws. Each pair of
// weights below draws the same glyphs (synthetic bold starts at 600), in
// fonts of their own.
TEST(GlyphDrawing, GlyphsDrawnTogetherMatchGlyphsDrawnOneByOne) {
  const struct {
    const char* face;
    int height, alone_weight, together_weight;
    bool italic, monochrome;
  } fonts[] = {
      {"ＭＳ ゴシック", 24, 351, 352, false, false},
      {"ＭＳ ゴシック", 96, 351, 352, false, true},
      {"ＭＳ Ｐゴシック", -30, 353, 354, false, false},
      {"@ＭＳ ゴシック", 40, 355, 356, false, false},
      {"@ＭＳ Ｐゴシック", 96, 357, 358, false, true},
      {"ＭＳ Ｐゴシック", 32, 751, 752, false, false},
      {"ＭＳ 明朝", 28, 359, 360, true, false},
      {"ＭＳ ゴシック", 96, 753, 754, true, true},
  };
  // Kana, kanji, full- and half-width letters and digits, marks that stay
  // on their side in vertical writing, and repeats.
  const std::u32string text = U"練習モード ～牌効率編～ ３向聴 リーチ Ag@「一」ーあいうアイウ漢字ＡＢxyz0129練ー";
  for (const auto& font : fonts) {
    const platform::FontEngineLock lock;
    FontRequest request{font.face, font.height, font.alone_weight, font.italic, font.monochrome};
    FontInstance& alone = platform::FindFontInstance(request);
    request.weight = font.together_weight;
    FontInstance& together = platform::FindFontInstance(request);
    together.DrawGlyphs(text);
    for (char32_t code : text) {
      // Glyph draws one glyph at a time on this thread; `together` has
      // every glyph already.
      ExpectSameGlyph(together.Glyph(code), alone.Glyph(code), code);
    }
  }
}

// A font put in place of the engine's, as tests do: it draws each glyph a
// text lacks, once, in the text's order, on the calling thread.
class RecordingFont : public FontInstance {
 public:
  std::u32string drawn;
  std::vector<std::thread::id> threads;

 protected:
  GlyphImage Draw(char32_t code) override {
    drawn.push_back(code);
    threads.push_back(std::this_thread::get_id());
    GlyphImage glyph;
    glyph.advance = static_cast<int>(code % 7) + 1;
    return glyph;
  }
};

TEST(GlyphDrawing, AFontInPlaceOfTheEngineDrawsEveryGlyphItself) {
  static RecordingFont* font = nullptr;
  RecordingFont recording;
  font = &recording;
  const platform::FontInstanceSource previous =
      platform::SetFontInstanceSource([](const FontRequest&) -> FontInstance& { return *font; });
  {
    const platform::FontEngineLock lock;
    FontInstance& instance = platform::FindFontInstance(FontRequest{});
    instance.DrawGlyphs(U"麻雀 麻雀 abcab");
    instance.DrawGlyphs(U"雀cd");
    EXPECT_EQ(instance.Advance(U'd'), static_cast<int>(U'd' % 7) + 1);
  }
  platform::SetFontInstanceSource(previous);
  EXPECT_TRUE(recording.drawn == U"麻雀 abcd");
  for (std::thread::id thread : recording.threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

// A new text is drawn on the calling thread alone: drawing it leaves the
// process with the threads it had.
TEST(GlyphDrawing, DrawingANewTextStartsNoThread) {
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator{});
  };
  const std::ptrdiff_t before = threads();
  {
    const platform::FontEngineLock lock;
    platform::FindFontInstance(FontRequest{"ＭＳ ゴシック", 24, 361, false, false})
        .DrawGlyphs(U"練習モード ～牌効率編～ ３向聴 リーチ");
  }
  EXPECT_EQ(threads(), before);
}

}  // namespace
