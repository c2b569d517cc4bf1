// CTextButton: the labelled push button of the screens, its caption drawn
// into normal, hovered and pressed looks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/widgets/button.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;

class CTextButton : public CButton {
 public:
  // Draws the three looks at once: `caption` at fontSize on a face shaded
  // from colourA to colourB (0x00RRGGBB), at `size` or 163 x 44. `key` is a
  // DirectInput code, -1 for none.
  CTextButton(POINT point, const std::string& caption, int key, std::optional<SIZE> size, int fontSize,
              std::uint32_t colourA, std::uint32_t colourB);

  void OnDraw() override;

 private:
  CFastPlane planes_[3] = {CFastPlane(nullptr), CFastPlane(nullptr), CFastPlane(nullptr)};
};

}  // namespace app
