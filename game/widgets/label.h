// CLabel: one text rendered white in bold, turned by quarter turns, with an
// optional frame box behind it.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame/task.h"
#include "platform/windef.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CLabel : public CTask {
 public:
  // Renders `text` at once at `fontSize` in the WidgetFace `face`; the line
  // pitch applies only above 0. `angle` is in 1024 steps per turn; a framed
  // label is moved 2 pixels down and drawn over a box filled with boxFill
  // (0xAARRGGBB).
  CLabel(const std::string& text, POINT point, int angle, int z, int fontSize, int linePitch, bool vertical,
         bool framed, int face, std::uint32_t boxFill);

  void OnDraw() override;

  CTextFastPlane plane;
  int x, y, z;
  int angle;
  // The rendered plane's size (0 x 0 when nothing was rendered).
  int width = 0, height = 0;
  std::uint32_t boxFill;
  bool framed;
};

}  // namespace app
