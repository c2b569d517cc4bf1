// The mouse as one snapshot per frame, taken by Flush from the live hook.
// The guarded push and release queries answer nothing until the second Flush.
#pragma once

#include "sdk/input/mouse_hook.h"
#include "sdk/input/mouse_input_interface.h"

namespace tamskGameSDK3rd {

class CMouseInput : public IMouseInput {
 public:
  static constexpr int kGuardFrames = 2;

  CMouseInput() = default;
  CMouseInput(const CMouseInput&) = delete;
  CMouseInput& operator=(const CMouseInput&) = delete;

  int GetXY(int& x, int& y) override;
  bool IsRButton() override { return right_; }
  bool IsLButton() override { return left_; }
  int GetInfo(int& x, int& y, int& buttons) override;
  // Not guarded.
  bool GetButtonPush(bool& leftPush, bool& rightPush) override;
  // Clears the buttons of both snapshots; the guard stays.
  bool Reset() override;
  int SetXY(int x, int y) override;
  void SetKeepOutside(bool keep) override { hook_.SetKeepOutside(keep); }

  // Takes this frame's snapshot; 0.
  virtual int Flush();
  virtual bool IsRButtonPush() { return guard_ == 0 && right_ && !previousRight_; }
  virtual bool IsLButtonPush() { return guard_ == 0 && left_ && !previousLeft_; }
  // Each release: up now and down at the previous Flush; returns the left
  // release. Not guarded.
  virtual bool GetButtonRelease(bool& leftRelease, bool& rightRelease);
  virtual bool IsRButtonRelease() { return guard_ == 0 && !right_ && previousRight_; }
  virtual bool IsLButtonRelease() { return guard_ == 0 && !left_ && previousLeft_; }
  virtual bool IsGuarded() { return guard_ != 0; }

 private:
  bool right_ = false;
  bool left_ = false;
  int buttons_ = 0;
  int x_ = 0;
  int y_ = 0;
  int guard_ = kGuardFrames;
  bool previousRight_ = false;
  bool previousLeft_ = false;
  CMouseHook hook_;
};

}  // namespace tamskGameSDK3rd
