// Rendering a 20-character Japanese label at size 24 into a text plane the
// way the game does (4 x 4 antialiasing with a shadow): cold, where every
// iteration is the first use of its font, so FreeType draws each glyph, and
// warm, where the glyph cache answers. items_per_second counts labels.
#include <benchmark/benchmark.h>

#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace {

using tamskGameSDK3rd::Draw::CTextFastPlane;

constexpr const char* kLabel = "練習モード ～牌効率編～ ３向聴 リーチ";

void PrepareLabel(CTextFastPlane& plane) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  plane.font.SetText(kLabel);
  plane.font.SetSize(24);
}

// A font is the face at one size and style; each weight below the bold
// threshold draws the same glyphs but is a font of its own, with its own
// empty glyph cache. The process has 599 such fonts to spend.
void RenderLabelCold(benchmark::State& state) {
  static int unusedWeight = 1;
  CTextFastPlane plane;
  PrepareLabel(plane);
  for (auto _ : state) {
    if (unusedWeight >= 600) {
      state.SkipWithError("every weight below bold has been used");
      break;
    }
    plane.font.SetWeight(unusedWeight++);
    benchmark::DoNotOptimize(plane.UpdateTextAlpha());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderLabelCold)->Iterations(150)->Unit(benchmark::kMicrosecond);

void RenderLabelWarm(benchmark::State& state) {
  CTextFastPlane plane;
  PrepareLabel(plane);
  plane.UpdateTextAlpha();
  for (auto _ : state) benchmark::DoNotOptimize(plane.UpdateTextAlpha());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderLabelWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
