/*
 * Each boxed panel renders its caption once when built and keeps the text's size. On every draw it
 * adds the text at its own layer and two frame boxes on layers 998 and 999 around it: the first is
 * filled with the panel's colour and the second has only the white border. The subclasses differ
 * in caption, style, fill, text layer and placement, and the level-up banner also plays its sound.
 */
#include "game/scenes/after_match_banners.h"

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"

namespace app {
namespace {

constexpr char kFacePMincho[] = "ＭＳ Ｐ明朝";
constexpr SoundEffectId kLevelUpSound = 103;
constexpr int kTableWidth = 768;
constexpr std::uint32_t kLevelUpFill = 0xB0000080;
constexpr std::uint32_t kContinueFill = 0xD0C00000;
constexpr std::uint32_t kLeaveFill = 0xD0000000;
constexpr std::uint32_t kOuterBorder = 0xFF000000;
constexpr std::uint32_t kInnerBorder = 0xFFFFFFFF;
constexpr int kBoxLayer = 998;

const PanelTextStyle kLevelUpStyle = {64, kTextWhite, 0, 0, 0, kFacePMincho, 700};
const PanelTextStyle kStayLeaveStyle = {32, kTextWhite, 0, 0, 0, kFacePGothic};

// Continuing is checked first, so a continuing winner also gets " 続行 ".
const char* StayLeaveCaption(bool continuing, bool firstPlace) {
  if (continuing) return " 続行 ";
  return firstPlace ? " 退席 " : " 敗走 ";
}

}  // namespace

CBoxedTextPanel::CBoxedTextPanel(const std::string& caption, const PanelTextStyle& style, std::uint32_t boxFill,
                                 int textLayer)
    : text(nullptr), boxFill(boxFill), textLayer(textLayer) {
  RenderPanelText(text, style, caption);
  // A failed size query leaves width and height at 0, so the boxes then have no size.
  if (text.GetSize(&width, &height) != 0) width = height = 0;
}

void CBoxedTextPanel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  renderer.AddRotatedPlane(&text, x, y, 0, textLayer, table::PLANE_NORMAL);
  DrawFrameBox(renderer, x, y - 2, width, height, boxFill, kOuterBorder, table::RECT_BLEND, kBoxLayer);
  DrawFrameBox(renderer, x, y - 2, width, height, 0, kInnerBorder, table::RECT_BLEND, kBoxLayer + 1);
}

CLevelUpPanel::CLevelUpPanel(POINT point) : CBoxedTextPanel(" レベルアップ！", kLevelUpStyle, kLevelUpFill, 1000) {
  PlaySE(kLevelUpSound);
  // For a 400-pixel caption x is (768 - 400) / 2 = 184; a caption wider than 768 gives a negative
  // x.
  x = (kTableWidth - width) / 2;
  y = point.y;
}

CStayLeavePanel::CStayLeavePanel(POINT point, bool continuing, bool firstPlace)
    : CBoxedTextPanel(StayLeaveCaption(continuing, firstPlace), kStayLeaveStyle,
                      continuing ? kContinueFill : kLeaveFill, 1003) {
  x = point.x;
  y = point.y;
}

}  // namespace app
