/*
 * Builds a framed box whose children are tile or meld sprites with two labels under them, a
 * caption and a value; the box itself only draws its frame each frame. Both constructors set
 * width_ in the initialiser list before AddTexts runs, because the labels are centred on that
 * width.
 */
#include "game/table/panels/text_box_panel.h"

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/table/panels/explanation_label.h"
#include "game/table/panels/explanation_meld_sprite.h"
#include "game/table/panels/meld_fu_category.h"
#include "game/table/panels/tile_sprite.h"

namespace app {
namespace {

constexpr int kLabelLayer = 520;
constexpr int kBoxLayer = 510;
constexpr int kBoxHeight = 120;
constexpr std::uint32_t kFrameColour = 0xFF800000;

}  // namespace

CTextBoxPanel::CTextBoxPanel(int x, int y, const std::vector<rules::TileId>& tiles, const std::string& caption,
                             const std::string& value)
    : x_(x), y_(y), width_(30 * static_cast<int>(tiles.size()) + 6) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    AttachTask(new CTileSprite(tiles[i], x + 2 + 30 * static_cast<int>(i), y + 16), this);
  }
  AddTexts(caption, value);
}

CTextBoxPanel::CTextBoxPanel(int x, int y, const rules::CMeld& meld)
    : x_(x), y_(y), width_(meld.typ == rules::TOITSU ? 66 : 136) {
  const MeldFuCategory& category = GetMeldFuCategory(MeldFuCategoryOf(meld));
  AttachTask(new CMeldSprite(meld, x + 2, y + 16), this);
  AddTexts(category.caption, std::to_string(category.fu) + "符");
}

void CTextBoxPanel::AddTexts(const std::string& caption, const std::string& value) {
  // The caption sits 66 below the box top at size 16 and the value 90 below at size 24, both under
  // the tiles drawn at 16. CentredByBytes is passed 8 and 12, half of each size.
  AddExplanationLabel(*this, caption, CentredByBytes(x_, width_, caption, 8), y_ + 66, 16, kLabelLayer);
  AddExplanationLabel(*this, value, CentredByBytes(x_, width_, value, 12), y_ + 90, 24, kLabelLayer);
}

void CTextBoxPanel::OnDraw() {
  DrawFrameBox(GetContext()->GetRenderer(), x_, y_, width_, kBoxHeight, kFrameColour, 0xFF808080, table::RECT_FILL,
               kBoxLayer);
}

}  // namespace app
