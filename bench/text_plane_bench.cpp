// Rendering a 20-character Japanese label at size 24 into a text plane the
// way the game does (4 x 4 antialiasing with a shadow): cold, where every
// iteration is the first use of its font, so FreeType draws each glyph;
// warm, where the glyph cache answers, with the same glyphs in a new order
// each time (laid out anew) and as the same text again (the plane keeps its
// layout). Beside them the yardstick: FreeType
// itself loading and rendering the same glyphs of the same face at 24
// pixels, antialiased, into an 8-bit label; and FreeType's own share of a
// cold label. items_per_second counts labels.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace {

using tamskGameSDK3rd::Draw::CTextFastPlane;

constexpr const char* kLabel = "練習モード ～牌効率編～ ３向聴 リーチ";
constexpr const char* kLabelReordered = "リーチ ３向聴 ～牌効率編～ 練習モード";
constexpr const char32_t* kLabelCodes = U"練習モード ～牌効率編～ ３向聴 リーチ";
constexpr int kSize = 24;

void PrepareLabel(CTextFastPlane& plane) {
  plane.font.SetText(kLabel);
  plane.font.SetSize(kSize);
}

// A font is the face at one size and style; each weight below the bold
// threshold draws the same glyphs but is a font of its own, with its own
// empty glyph cache, so that FreeType loads, hints and draws every glyph
// anew. The process has 599 such fonts to spend. Each label is a new plane,
// as the game makes one for every label and every run of rich text. The
// game has drawn texts before it draws a new label, so fontconfig and the
// face are ready: a text at another size, which leaves the label's sizes
// unused, is drawn first.
void RenderLabelCold(benchmark::State& state) {
  static int unusedWeight = 1;
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  CTextFastPlane earlier;
  earlier.font.SetText(kLabel);
  earlier.font.SetSize(kSize / 2);
  earlier.UpdateTextAlpha();
  for (auto _ : state) {
    if (unusedWeight >= 600) {
      state.SkipWithError("every weight below bold has been used");
      break;
    }
    CTextFastPlane plane;
    PrepareLabel(plane);
    plane.font.SetWeight(unusedWeight++);
    benchmark::DoNotOptimize(plane.UpdateTextAlpha());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderLabelCold)->Iterations(150)->Unit(benchmark::kMicrosecond);

void RenderLabelWarm(benchmark::State& state) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  CTextFastPlane plane;
  PrepareLabel(plane);
  plane.UpdateTextAlpha();
  for (auto _ : state) benchmark::DoNotOptimize(plane.UpdateTextAlpha());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderLabelWarm)->Unit(benchmark::kMicrosecond);

void RenderLabelWarmNewText(benchmark::State& state) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  CTextFastPlane plane;
  PrepareLabel(plane);
  plane.UpdateTextAlpha();
  bool reordered = false;
  for (auto _ : state) {
    reordered = !reordered;
    plane.font.SetText(reordered ? kLabelReordered : kLabel);
    benchmark::DoNotOptimize(plane.UpdateTextAlpha());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderLabelWarmNewText)->Unit(benchmark::kMicrosecond);

// The face fontconfig gives for the game's default face.
std::string FacePath() {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  return path;
}

// The face opened by itself, with its size set to a cell height; null when
// it cannot be opened.
struct OpenedFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  OpenedFace() {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, FacePath().c_str(), 0, &face) != 0) face = nullptr;
  }
  ~OpenedFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  OpenedFace(const OpenedFace&) = delete;
  OpenedFace& operator=(const OpenedFace&) = delete;
  // A new size of the face at the cell height, made active.
  FT_Size NewSize(int cellHeight) const {
    FT_Size size = nullptr;
    FT_New_Size(face, &size);
    FT_Activate_Size(size);
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = cellHeight << 6;
    FT_Request_Size(face, &request);
    return size;
  }
};

void FreeTypeLabel(benchmark::State& state) {
  const OpenedFace opened;
  const FT_Face face = opened.face;
  if (!face) {
    state.SkipWithError("the face cannot be opened");
    return;
  }
  opened.NewSize(kSize);
  const int width = 21 * kSize, height = kSize + 3;
  std::vector<std::uint8_t> label(static_cast<std::size_t>(width) * height);
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  for (auto _ : state) {
    std::fill(label.begin(), label.end(), 0);
    int pen = 0;
    for (const char32_t* code = kLabelCodes; *code != 0; ++code) {
      if (FT_Load_Char(face, *code, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      const int left = pen + slot->bitmap_left, top = ascent - slot->bitmap_top;
      for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) continue;
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
          const int x = left + column;
          if (x < 0 || x >= width) continue;
          std::uint8_t& out = label[static_cast<std::size_t>(y) * width + x];
          out = std::max(out, bitmap.buffer[row * bitmap.pitch + column]);
        }
      }
      pen += static_cast<int>(slot->advance.x >> 6);
    }
    benchmark::DoNotOptimize(label.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FreeTypeLabel)->Unit(benchmark::kMicrosecond);

// What FreeType alone does for a cold label drawn 4 x 4: each glyph loaded
// and hinted at 24 pixels to measure its advance, then loaded, hinted and
// drawn in one bit at 96 pixels, whose pixels the label is counted from.
// Nothing of ours runs: the least a cold label can cost while its pixels
// come from those drawings.
void FreeTypeShareOfColdLabel(benchmark::State& state) {
  const OpenedFace opened;
  if (!opened.face) {
    state.SkipWithError("the face cannot be opened");
    return;
  }
  const FT_Size measured = opened.NewSize(kSize);
  const FT_Size drawn = opened.NewSize(4 * kSize);
  for (auto _ : state) {
    FT_Pos pen = 0;
    FT_Activate_Size(measured);
    for (const char32_t* code = kLabelCodes; *code != 0; ++code) {
      if (FT_Load_Char(opened.face, *code, FT_LOAD_DEFAULT) == 0) pen += opened.face->glyph->advance.x;
    }
    benchmark::DoNotOptimize(pen);
    FT_Activate_Size(drawn);
    for (const char32_t* code = kLabelCodes; *code != 0; ++code) {
      if (FT_Load_Char(opened.face, *code, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0 &&
          FT_Render_Glyph(opened.face->glyph, FT_RENDER_MODE_MONO) == 0) {
        benchmark::DoNotOptimize(opened.face->glyph->bitmap.buffer);
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FreeTypeShareOfColdLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
