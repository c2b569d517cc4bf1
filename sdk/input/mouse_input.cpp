/*
 * Keeps one snapshot of the hook's buttons and cursor per Flush, plus the previous snapshot's
 * buttons for push and release tests.
 */
#include "sdk/input/mouse_input.h"

namespace tamskGameSDK3rd {

int CMouseInput::GetXY(int& x, int& y) {
  x = x_;
  y = y_;
  return 0;
}

int CMouseInput::GetInfo(int& x, int& y, int& buttons) {
  x = x_;
  y = y_;
  buttons = buttons_;
  return 0;
}

bool CMouseInput::GetButtonPush(bool& leftPush, bool& rightPush) {
  leftPush = left_ && !previousLeft_;
  rightPush = right_ && !previousRight_;
  return leftPush;
}

bool CMouseInput::GetButtonRelease(bool& leftRelease, bool& rightRelease) {
  leftRelease = !left_ && previousLeft_;
  rightRelease = !right_ && previousRight_;
  return leftRelease;
}

bool CMouseInput::Reset() {
  // With both snapshots clear, a button held through the next Flush reads as a push.
  right_ = left_ = previousRight_ = previousLeft_ = false;
  return false;
}

int CMouseInput::SetXY(int x, int y) {
  x_ = x;
  y_ = y;
  return hook_.SetXY(x, y);
}

int CMouseInput::Flush() {
  // guard_ starts at kGuardFrames, so it reaches 0 on the second Flush and then stays there.
  if (guard_ > 0) --guard_;
  previousRight_ = right_;
  previousLeft_ = left_;
  hook_.GetInfo(x_, y_, buttons_);
  right_ = (buttons_ & kRightButton) != 0;
  left_ = (buttons_ & kLeftButton) != 0;
  return 0;
}

}  // namespace tamskGameSDK3rd
