// The live mouse: the two buttons followed from the window's messages, the
// cursor read from the system in the window's client coordinates (screen
// coordinates while the window runs full screen). GetInfo is the sample a
// frame takes: it moves each button by at most one press or release of those
// the messages brought since the previous sample, so a click whose press and
// release both arrive between two frames still reads down, then up.
#pragma once

#include "platform/input/transition_count.h"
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
  bool IsRButton() override { return platform::IsDownCount(right_); }
  bool IsLButton() override { return platform::IsDownCount(left_); }
  int GetInfo(int& x, int& y, int& buttons) override;
  // Pushes since this object's previous call.
  bool GetButtonPush(bool& leftPush, bool& rightPush) override;
  bool Reset() override;
  int SetXY(int x, int y) override;
  void SetKeepOutside(bool keep) override { keepOutside_ = keep; }

 private:
  // Transitions delivered by the messages, and those reported by GetInfo.
  platform::TransitionCount right_ = 0;
  platform::TransitionCount left_ = 0;
  platform::TransitionCount sampledRight_ = 0;
  platform::TransitionCount sampledLeft_ = 0;
  bool previousRight_ = false;
  bool previousLeft_ = false;
  bool keepOutside_ = false;
};

}  // namespace tamskGameSDK3rd
