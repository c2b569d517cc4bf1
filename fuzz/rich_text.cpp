// Markup of arbitrary bytes laid out, drawn onto a plane and handed to the
// sprite renderer. Runs are measured, not rasterised: each byte advances
// half the size (planes capped so that a huge size stays cheap), and the
// image store is empty, so every picture tag takes the missing-picture path.
// The same bytes escaped as outside text must lay out as plain runs only.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/widgets/rich_text.h"
#include "game/render/image_store.h"
#include "game/render/sprite_renderer.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

constexpr int kLargestRunSide = 1024;

void MeasureRun(app::CTextFastPlane& plane) {
  const std::int64_t w = static_cast<std::int64_t>(plane.font.text.size()) * plane.font.height / 2;
  const std::int64_t h = plane.font.height;
  if (w <= 0 || h <= 0) return;
  plane.CreateDIB(static_cast<int>(w < kLargestRunSide ? w : kLargestRunSide),
                  static_cast<int>(h < kLargestRunSide ? h : kLargestRunSide), tamskGameSDK3rd::Draw::ST_ARGB8888);
}

struct Scene {
  Scene() {
    tamskGameSDK3rd::Draw::InstallDrawingWorkers();
    target.CreateDIB(96, 64, tamskGameSDK3rd::Draw::ST_ARGB8888);
    renderer.Init(96, 64);
  }
  table::CImageStore store;
  app::CFastPlane target{nullptr};
  table::CSpriteRenderer renderer;
};

// Every item a run in the default style, every line a single segment
// outside any block.
bool AllPlainText(const app::CRichText& text) {
  for (const app::RichTextLine& line : text.Lines()) {
    if (line.inBlock != 0 || line.segments.size() != 1) return false;
    for (const app::RichTextItem& item : line.segments.front().items) {
      const bool plain = item.textPlane != nullptr && item.colour == -1 && item.textPlane->font.height == 24 &&
                         item.bold == 0 && item.underline == 0 && item.shadowOn == 0 && item.pitchDivisor == 4;
      if (!plain) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene scene;
  const std::string markup(reinterpret_cast<const char*>(data), size);
  app::CRichText text(MeasureRun);
  text.Layout(markup, 80);
  text.DrawToPlane(&scene.target, 4, -6);
  text.AddToRenderer(&scene.renderer, -3, 5, 2);
  scene.renderer.Render();

  app::CRichText escaped(MeasureRun);
  escaped.Layout(app::EscapeRichText(markup), 80);
  if (!AllPlainText(escaped)) std::abort();
  return 0;
}
