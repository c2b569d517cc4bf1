#include "game/widgets/button.h"

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"
#include "sdk/input/key_input.h"

namespace app {
namespace {

// A pressed button stays pressed while its source is held; a released one
// goes down when the source is pushed in this frame.
bool FollowPress(bool pressed, bool held, bool pushed) { return pressed ? held : pushed; }

}  // namespace

CButton::CButton(POINT point, SIZE hitSize, int key1, int key2)
    : x(point.x), y(point.y), width(hitSize.cx), height(hitSize.cy), key1(key1), key2(key2) {
  GetContext()->GetMouseInput().GetXY(armedX, armedY);
}

void CButton::Arm() {
  armed = true;
  GetContext()->GetMouseInput().GetXY(armedX, armedY);
}

bool CButton::Inside(int px, int py) const { return PointerInside(x, y, width, height, px, py); }

CButton::Look CButton::DrawnLook() const { return static_cast<Look>(BlinkLook(state, blink)); }

void CButton::PlaySound(int id) const {
  if (!silent_) PlayButtonSound(*this, id);
}

void CButton::OnMove() {
  pointerOver_ = false;
  wentDown_ = false;
  if (disabled) {
    hover = pressed = wasPressed = false;
    state = kNormal;
    return;
  }
  CGameFrame& frame = *GetContext();
  tamskGameSDK3rd::CMouseInput& mouse = frame.GetMouseInput();
  int px = 0;
  int py = 0;
  mouse.GetXY(px, py);
  const bool leftPush = mouse.IsLButtonPush();
  // A pointer that has left the place where the button was armed wakes it
  // at once: a click that comes in the same frame as the move presses it.
  const int dx = px - armedX;
  const int dy = py - armedY;
  if (armed && dx * dx + dy * dy > kArmedDistanceSquared) armed = false;
  pointerOver_ = !armed && Inside(px, py);
  if (pointerOver_) {
    frame.NotePointerOverButton();
    if (!hoverKeptByGroup_) {
      if (!hover) PlaySound(kButtonHoverSound);
      hover = true;
    }
  } else {
    if (!hoverKeptByGroup_) hover = false;
    // Resting, the pointer's first push only wakes the button.
    if (armed && (leftPush || mouse.IsRButtonPush())) armed = false;
  }
  FollowPointer(pointerOver_, leftPush);
  FollowKeys(leftPush);
  if (pressed && !wasPressed) {
    PlaySound(kButtonClickSound);
    wentDown_ = true;
  }
  wasPressed = pressed;
  state = pressed ? kPressed : hover ? kHovered : kNormal;
  OnMoved();
}

void CButton::FollowPointer(bool inside, bool leftPush) {
  pressed = inside && FollowPress(pressed, GetContext()->GetMouseInput().IsLButton(), leftPush);
}

void CButton::FollowKeys(bool leftPush) {
  if (!keysEnabled || leftPush || (key1 < 0 && key2 < 0)) return;
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  pressed = FollowPress(pressed, keys.IsPress(key1) || keys.IsPress(key2), keys.IsPush(key1) || keys.IsPush(key2));
}

}  // namespace app
