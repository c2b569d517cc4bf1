// The live mouse: the two buttons followed from the window's messages, the
// cursor read from the system in the window's client coordinates (screen
// coordinates while the window runs full screen).
#pragma once

#include "sdk/core/window_hook.h"
#include "sdk/input/mouse_input_interface.h"

namespace tamskGameSDK3rd {

class CMouseHook : public IWindowHook, public IMouseInput {
 public:
  // Adds itself to the calling thread's window hooks; the destructor removes it.
  CMouseHook();
  CMouseHook(const CMouseHook&) = delete;
  CMouseHook& operator=(const CMouseHook&) = delete;
  ~CMouseHook() override;

  // Follows the buttons; never claims a message.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // Reads the cursor; outside the client area the buttons are let go unless
  // keepOutside is set.
  int GetXY(int& x, int& y) override;
  bool IsRButton() override { return right_; }
  bool IsLButton() override { return left_; }
  int GetInfo(int& x, int& y, int& buttons) override;
  // Pushes since this object's previous call.
  bool GetButtonPush(bool& leftPush, bool& rightPush) override;
  bool Reset() override;
  int SetXY(int x, int y) override;
  void SetKeepOutside(bool keep) override { keepOutside_ = keep; }

 private:
  bool right_ = false;
  bool left_ = false;
  bool previousRight_ = false;
  bool previousLeft_ = false;
  bool keepOutside_ = false;
};

}  // namespace tamskGameSDK3rd
