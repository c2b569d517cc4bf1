/*
 * Builds a fu-row box's labels once, in the constructor, as child tasks. An item box is 120 x 90
 * and shows its caption above its fu. The total box is 180 x 120 and shows the sum, a rounding
 * note and the rounded value. OnDraw draws only the framed box behind them.
 */
#include "game/table/panels/fu_panel.h"

#include <array>
#include <string>

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/table/panels/explanation_label.h"

namespace app {
namespace {

constexpr int kLabelLayer = 520;
constexpr int kBoxLayer = 510;

struct FuItemText {
  const char* caption;
  int fu;
};
// Indexed by FuItem, so the order here must match the enum from FU_BASE to FU_EDGE_WAIT.
constexpr std::array<FuItemText, FU_TOTAL> kItems = {{
    {"副底", 20},
    {"ツモ", 2},
    {"門前ロン", 10},
    {"単騎待ち", 2},
    {"嵌張待ち", 2},
    {"辺張待ち", 2},
}};

}  // namespace

CFuPanel::CFuPanel(int x, int y, int item, int fu, bool open20) : x_(x), y_(y) {
  // Any other item value, FU_TOTAL included, builds the total box.
  if (item >= FU_BASE && item < FU_TOTAL) {
    width_ = 120;
    height_ = 90;
    fill_ = 0x80;
    const std::string caption = kItems[item].caption;
    const std::string value = std::to_string(kItems[item].fu) + "符";
    // Text of size 24 is centred at 12 pixels a byte.
    AddExplanationLabel(*this, caption, CentredByBytes(x, width_, caption, 12), y + 15, 24, kLabelLayer);
    AddExplanationLabel(*this, value, CentredByBytes(x, width_, value, 12), y + height_ - 30, 24, kLabelLayer);
    return;
  }
  width_ = 180;
  height_ = 120;
  fill_ = 0x6000;
  const std::string total = open20 ? "合計 20符" : "合計 " + std::to_string(fu) + "符";
  AddExplanationLabel(*this, total, CentredByBytes(x, width_, total, 12), y + 10, 24, kLabelLayer);
  // An open hand's 20 fu are a special case; other fu are rounded up.
  if (open20) {
    // Both notes are centred by hand at 9 pixels a byte: 10 bytes give 90 and 8 bytes give 72.
    AddExplanationLabel(*this, "喰い断特殊", x + (width_ - 90) / 2, y + 42, 18, kLabelLayer);
  } else if (fu % 10 != 0) {
    AddExplanationLabel(*this, "切り上げ", x + (width_ - 72) / 2, y + 42, 18, kLabelLayer);
  }
  // Rounds up to the next ten: 32 becomes (41 / 10) * 10 = 40, while 30 stays 30.
  const std::string rounded = open20 ? "30符" : std::to_string((fu + 9) / 10 * 10) + "符";
  // The rounded value is drawn at size 36, so it is centred at 18 pixels a byte.
  AddExplanationLabel(*this, rounded, CentredByBytes(x, width_, rounded, 18), y + height_ - 40, 36, kLabelLayer);
}

void CFuPanel::OnDraw() {
  DrawFrameBox(GetContext()->GetRenderer(), x_, y_, width_, height_, fill_, 0x808080, table::RECT_FILL, kBoxLayer);
}

}  // namespace app
