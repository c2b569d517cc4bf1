// The boxed texts of the after-match panel: the level-up banner under the
// player's experience and the continue / leave mark beside a ranking line.
// Both draw their text over a box with a black and a white border.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame/task.h"
#include "game/table/panels/panel_text.h"
#include "platform/windef.h"

namespace app {

class CBoxedTextPanel : public CTask {
 public:
  void OnDraw() override;

  CTextFastPlane text;
  int x = 0, y = 0;
  int width = 0, height = 0;
  std::uint32_t boxFill;
  int textLayer;

 protected:
  // Renders `caption` in `style`; the box takes the text's size.
  CBoxedTextPanel(const std::string& caption, const PanelTextStyle& style, std::uint32_t boxFill, int textLayer);
};

class CLevelUpPanel : public CBoxedTextPanel {
 public:
  // Plays the level-up sound; the banner is centred on the 768-pixel table
  // at the point's height.
  explicit CLevelUpPanel(POINT point);
};

class CStayLeavePanel : public CBoxedTextPanel {
 public:
  // " 続行 " on red when continuing, else " 退席 " for first place or
  // " 敗走 ", on black.
  CStayLeavePanel(POINT point, bool continuing, bool firstPlace);
};

}  // namespace app
