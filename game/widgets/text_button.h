// CTextButton: the labelled push button of the screens, its caption drawn
// into normal, hovered and pressed looks. It goes down by the left mouse
// button over it or by its key and reports the click on that frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/frame/task.h"
#include "game/widgets/button_notify.h"
#include "platform/windef.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;

class CTextButton : public CTask, public CButtonNotify {
 public:
  // Draws the three looks at once: `caption` at fontSize on a face shaded
  // from colourA to colourB (0x00RRGGBB), at `size` or 163 x 44. `key` is a
  // DirectInput code, -1 for none. clicked (the owner's, may be null) is
  // true for the frame the button goes down and kept while disabled.
  // hoverOut (may be null) is true on the frame the pointer enters; a
  // button given one keeps its hover while the pointer is away and hoverOut
  // is false.
  CTextButton(POINT point, const std::string& caption, int key, bool* clicked, bool* hoverOut,
              std::optional<SIZE> size, int fontSize, std::uint32_t colourA, std::uint32_t colourB);

  void OnMove() override;
  void OnDraw() override;
  void SetBlink(bool value) override { blink = value; }

  // 0 normal, 1 hovered, 2 pressed.
  int state = 0;
  bool hover = false;
  bool pressed = false;
  bool wasPressed = false;
  bool disabled = false;
  int x, y;
  int width, height;
  int fontSize;
  std::uint32_t colourA, colourB;
  int key;
  bool blink = false;

 private:
  bool* clicked_;
  bool* hoverOut_;
  CFastPlane planes_[3] = {CFastPlane(nullptr), CFastPlane(nullptr), CFastPlane(nullptr)};
};

}  // namespace app
