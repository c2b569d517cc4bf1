// CButton: the one behaviour of every button of the screens. It follows the
// pointer and the mouse and keys each frame, keeps the button's state, plays
// its two sounds and tells its owner, who asks, on which frame it went down;
// the kinds of button (text, picture, image, flat picture) only draw that
// state. A button holds nothing of its owner's.
#pragma once

#include "game/frame/task.h"
#include "game/widgets/button_notify.h"
#include "platform/windef.h"

namespace app {

class CButton : public CTask, public CButtonNotify {
 public:
  // The looks a button's state asks for.
  enum Look : int { kNormal = 0, kHovered = 1, kPressed = 2 };
  // An armed button wakes when the pointer has moved further than this
  // (squared, in pixels) from where it was armed.
  static constexpr int kArmedDistanceSquared = 32;

  // A button at `point` whose hit area is `hitSize`; keys are DirectInput
  // codes, -1 for none.
  CButton(POINT point, SIZE hitSize, int key1 = -1, int key2 = -1);

  // The input step, once a frame.
  void OnMove() final;
  void SetBlink(bool value) final { blink = value; }

  // A group (a selector) keeps this button's hover as its keyboard focus:
  // the pointer no longer sets or clears it and plays no hover sound; the
  // group reads PointerOver to follow the pointer.
  void SetHoverKeptByGroup() { hoverKeptByGroup_ = true; }
  // The button has neither hover sound nor click sound.
  void SetSilent() { silent_ = true; }
  // Ignores the pointer until it moves away from where it is now or a
  // mouse button is pushed; as a button built or focused under a resting
  // pointer must.
  void Arm();

  // The pointer was over the button, and the button awake, in its last move.
  bool PointerOver() const { return pointerOver_; }
  // The button went down in its last move: the one frame of a press (by the
  // mouse or a key) that owners act on, reading it in their own move step,
  // which runs after their children's.
  bool WentDown() const { return wentDown_; }
  // The look of this frame: pressed, hovered or normal; with blink set,
  // normal and hovered swap on two frames of every six.
  Look DrawnLook() const;

  // Hovered: the pointer is over the button, or its group gives it the
  // focus. Pressed: held down by the left mouse button or a key.
  bool hover = false;
  bool pressed = false;
  bool wasPressed = false;
  // Neither reacts nor draws; its hover and press are forgotten.
  bool disabled = false;
  // The keyboard focus, set through CButtonNotify.
  bool blink = false;
  // See Arm.
  bool armed = false;
  // Keys are tested (owners turn them off and on).
  bool keysEnabled = true;
  int x, y;
  int width, height;
  int key1, key2;
  // The pointer where the button was armed.
  int armedX = 0, armedY = 0;
  // The look the state asks for: pressed, else hovered, else normal.
  Look state = kNormal;

 protected:
  // After every move step of an enabled button.
  virtual void OnMoved() {}

 private:
  // Whether the pointer lies strictly inside the hit area.
  bool Inside(int px, int py) const;
  // The press follows the left mouse button while the pointer is inside;
  // outside it ends.
  void FollowPointer(bool inside, bool leftPush);
  // Unless the left button was pushed this frame, the keys press the button
  // as the mouse button does.
  void FollowKeys(bool leftPush);
  void PlaySound(int id) const;

  bool hoverKeptByGroup_ = false;
  bool silent_ = false;
  bool pointerOver_ = false;
  bool wentDown_ = false;
};

}  // namespace app
