#include "game/widgets/label.h"

#include <utility>

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/widgets/widget_text.h"

namespace app {
namespace {

constexpr int kLabelWeight = 700;
// A framed label sits this much lower, and its box this much off the text.
constexpr int kFrameOffset = 2;
constexpr std::uint32_t kOuterBorder = 0xFF000000;
constexpr std::uint32_t kInnerBorder = 0xFFFFFFFF;

}  // namespace

CLabel::CLabel(const std::string& text, POINT point, int angle, int z, int fontSize, int linePitch,
               bool vertical, bool framed, int face, std::uint32_t boxFill)
    : plane(nullptr), x(point.x), y(point.y), z(z), angle(angle), boxFill(boxFill), framed(framed) {
  CFont& font = plane.font;
  SetPlainWhiteText(font, text, fontSize);
  font.SetWeight(kLabelWeight);
  if (linePitch > 0) font.SetLinePitch(linePitch);
  plane.vertical = vertical ? 1 : 0;
  SetWidgetFace(font, face);
  plane.UpdateTextAlpha();
  if (plane.GetSize(&width, &height) != 0) width = height = 0;
  if (framed) y += kFrameOffset;
}

void CLabel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  renderer.AddRotatedPlane(&plane, x, y, angle, z, table::PLANE_NORMAL);
  if (!framed) return;
  // The box covers the turned text, then shifts 2 pixels diagonally, in a
  // direction of its own for each quarter turn.
  int boxX = x;
  int boxY = y;
  int boxW = width;
  int boxH = height;
  int dx = -kFrameOffset;
  int dy = -kFrameOffset;
  switch (angle / 256) {
    case 1:
      std::swap(boxW, boxH);
      boxY = y - width;
      dy = kFrameOffset;
      break;
    case 2:
      boxX = x - width;
      boxY = y - height;
      dx = dy = kFrameOffset;
      break;
    case 3:
      std::swap(boxW, boxH);
      boxX = x - height;
      dx = kFrameOffset;
      break;
    default:
      break;
  }
  boxX += dx;
  boxY += dy;
  DrawFrameBox(renderer, boxX, boxY, boxW, boxH, boxFill, kOuterBorder, table::RECT_BLEND, z - 2);
  DrawFrameBox(renderer, boxX, boxY, boxW, boxH, 0, kInnerBorder, table::RECT_BLEND, z - 1);
}

}  // namespace app
