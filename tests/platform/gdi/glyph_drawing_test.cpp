#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/glyph_crew.h"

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

// The glyphs of a new text are drawn side by side, on the helpers from faces
// of their own: each comes out as the same bytes as when the engine draws it
// alone, in every style the engine draws. Each pair of weights below draws
// the same glyphs (synthetic bold starts at 600), in fonts of their own.
TEST(GlyphDrawing, GlyphsDrawnTogetherMatchGlyphsDrawnOneByOne) {
  if (!platform::GlyphCrew::Get()) GTEST_SKIP() << "one core: every text is drawn a glyph at a time";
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

// Runs of every size call each index once and have returned every call
// when they return; helpers take part from a crew's very first run on.
TEST(GlyphCrew, EveryCallRunsOnceWithTheHelpersFromTheFirstRun) {
  const std::thread::id caller = std::this_thread::get_id();
  {
    // The calling thread takes a call and holds it until a helper has taken
    // the other: a run that no helper joins stays in it.
    platform::GlyphCrew fresh(1);
    std::atomic<bool> helped{false};
    fresh.Run(2, [&](std::size_t) {
      if (std::this_thread::get_id() != caller) {
        helped = true;
        return;
      }
      for (const DWORD start = GetTickCount(); !helped && GetTickCount() - start < 10000;) std::this_thread::yield();
    });
    EXPECT_TRUE(helped);
  }
  platform::GlyphCrew crew(3);
  for (std::size_t count : {0, 1, 2, 7, 64, 3, 200, 5}) {
    std::vector<std::atomic<int>> calls(count);
    crew.Run(count, [&](std::size_t i) { calls[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << count << " " << i;
  }
}

// Helpers that have gone to sleep, idle past their watch, all come back for
// the next run: each call of a run of four waits inside until four threads
// have come in, which needs the caller and every helper.
TEST(GlyphCrew, EveryHelperAsleepComesBackForARun) {
  platform::GlyphCrew crew(3);
  for (int round = 0; round < 3; ++round) {
    Sleep(20);
    std::atomic<int> inside{0}, met{0};
    crew.Run(4, [&](std::size_t) {
      inside.fetch_add(1);
      for (const DWORD start = GetTickCount(); inside.load() < 4 && GetTickCount() - start < 10000;) {
        std::this_thread::yield();
      }
      if (inside.load() == 4) met.fetch_add(1);
    });
    EXPECT_EQ(met.load(), 4) << "round " << round;
  }
}

}  // namespace
