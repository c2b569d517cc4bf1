// CImageButton: the button of the menus and result screens, with normal,
// hovered and pressed pictures taken from the image store or drawn around a
// caption. It reacts to the mouse and to up to two keys, reports the click
// on the frame it goes down, blinks while a selector gives it the focus and
// can be armed to ignore a pointer that rests on it when it is built.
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

class CImageButton : public CTask, public CButtonNotify {
 public:
  // The pointer mark beside a hovered button: sheet, index.
  static constexpr int kPointerMarkSheet = 37;
  static constexpr int kPointerMarkIndex = 2;
  // An armed button wakes when the pointer has moved further than this
  // (squared, in pixels) from where it was armed.
  static constexpr int kArmedDistanceSquared = 32;

  // Picture button: looks are (sheet, index, variants 0..2) of the image
  // store; the hit area is the normal picture's size, 0 x 0 when it did not
  // load. Keys are DirectInput codes, -1 for none. clickedFlag (may be null)
  // is true for the frame the button goes down; with a hoverFlag (may be
  // null) the button sets it while hovered and plays no hover sound.
  CImageButton(POINT point, int sheet, int index, int key1, int key2, bool* clickedFlag, bool* hoverFlag);
  // Label button: the looks are drawn around `text` at fontSize, size
  // (default 163 x 44). Schemes 1 to 3 choose a pair of face colours; any
  // other scheme takes colourA and colourB (0x00RRGGBB).
  CImageButton(POINT point, const std::string& text, int key1, int key2, bool* clickedFlag, bool* hoverFlag,
               std::optional<SIZE> size, int fontSize, int scheme, std::uint32_t colourA,
               std::uint32_t colourB);

  void OnMove() override;
  void OnDraw() override;
  void SetBlink(bool value) override { blink = value; }

  // 0 normal, 1 hovered, 2 pressed, 3 disabled (drawn as normal).
  int look = 0;
  bool hover = false;
  bool pressed = false;
  bool disabled = false;
  bool wasPressed = false;
  // Neither drawn nor handled.
  bool hidden = false;
  // Draws the pointer mark beside the button while hovered.
  bool pointerMark = false;
  // Ignores the pointer until it moves away from (pressX, pressY) or a mouse
  // button is pushed.
  bool armed = false;
  int x, y;
  int width = 0, height = 0;
  int fontSize = 0;
  std::uint32_t colourA = 0, colourB = 0;
  int key1, key2;
  // Counts 0..19 for the pointer mark's drift.
  int frame = 0;
  // The pointer when the button was built or last armed.
  int pressX = 0, pressY = 0;
  bool blink = false;
  bool keysEnabled = true;

 private:
  // Stores the pointer position as pressX, pressY.
  void StorePointer();
  // The picture of a look, with blink applied.
  CFastPlane* LookPlane() const;

  bool* clickedFlag_;
  bool* hoverFlag_;
  CFastPlane ownPlanes_[3] = {CFastPlane(nullptr), CFastPlane(nullptr), CFastPlane(nullptr)};
  CFastPlane* looks_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace app
