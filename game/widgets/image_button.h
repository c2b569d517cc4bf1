// CImageButton: the button of the menus and result screens, with normal,
// hovered and pressed pictures taken from the image store or drawn around a
// caption, and a pointer mark beside it while hovered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/widgets/button.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;

class CImageButton : public CButton {
 public:
  // The pointer mark beside a hovered button: sheet, index.
  static constexpr int kPointerMarkSheet = 37;
  static constexpr int kPointerMarkIndex = 2;

  // Picture button: looks are (sheet, index, variants 0..2) of the image
  // store; the hit area is the normal picture's size, 0 x 0 when it did not
  // load. Keys are DirectInput codes, -1 for none.
  CImageButton(POINT point, int sheet, int index, int key1, int key2);
  // Label button: the looks are drawn around `text` at fontSize, size
  // (default 163 x 44). Schemes 1 to 3 choose a pair of face colours; any
  // other scheme takes colourA and colourB (0x00RRGGBB).
  CImageButton(POINT point, const std::string& text, int key1, int key2, std::optional<SIZE> size, int fontSize,
               int scheme, std::uint32_t colourA, std::uint32_t colourB);

  void OnDraw() override;

  // The two face colours of a label button of `scheme`.
  struct FaceColours {
    std::uint32_t a;
    std::uint32_t b;
  };
  static FaceColours SchemeColours(int scheme, std::uint32_t colourA, std::uint32_t colourB);

  // Draws the pointer mark beside the button while hovered.
  bool pointerMark = false;
  // Counts 0..19 for the pointer mark's drift.
  int frame = 0;

 private:
  void OnMoved() override { frame = (frame + 1) % 20; }

  CFastPlane ownPlanes_[3] = {CFastPlane(nullptr), CFastPlane(nullptr), CFastPlane(nullptr)};
  CFastPlane* looks_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace app
