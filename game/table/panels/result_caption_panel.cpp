/*
 * Shows the caption of a hand end as a large text plane. The constructor renders the caption once.
 * OnDraw draws a faded square at layer 500 with the caption centred over it at layer 501.
 */
#include "game/table/panels/result_caption_panel.h"

#include "game/frame/game_frame.h"
#include "game/widgets/faded_panel.h"
#include "game/table/panels/panel_text.h"

namespace app {

std::string HandEndCaption(int kind) {
  static constexpr const char* kCaptions[kHandEndKindCount] = {
      "なし", "九種九牌", "栄和", "摸和", "四風連打", "四槓子\n 流れ", "流し満貫", "流  局"};
  // A negative kind or one of 8 or more gets the generic caption, never an out-of-range index into
  // the table.
  if (kind < 0 || kind >= kHandEndKindCount) return "終　了";
  return kCaptions[kind];
}

CResultCaptionPanel::CResultCaptionPanel(int kind) : caption(nullptr) {
  RenderPanelText(caption, PanelTextStyle{64, 0xFFFFFF, 0, 1, 1, kFaceMincho, 700}, HandEndCaption(kind));
}

void CResultCaptionPanel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  DrawFadedPanel(renderer, 224, 224, 320, 320, 0xC0000000, 500);
  int w = 0;
  int h = 0;
  if (caption.GetSize(&w, &h) != 0) return;
  // This centres the caption in the 768-pixel table; a 200-wide plane starts at x 284. If the
  // plane's size cannot be read, only the panel is drawn.
  renderer.AddRotatedPlane(&caption, (768 - w) / 2, (768 - h) / 2, 0, 501, table::PLANE_NORMAL);
}

}  // namespace app
