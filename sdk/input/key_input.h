// The keyboard through a DirectInput keyboard device, sampled once per frame,
// plus a window hook that consumes every keyboard message and notes the time
// of the user's last input.
#pragma once

#include "platform/dinput.h"
#include "sdk/core/window_hook.h"
#include "sdk/input/direct_input.h"
#include "sdk/input/key_buffer.h"

namespace tamskGameSDK3rd {

class CKeyInput : public CKeyBuffer, public IWindowHook {
 public:
  // Construction results beyond the DirectInput levels (0-5).
  enum State {
    kNoDevice = 6,
    kNoDataFormat = 7,
    kNoCooperativeLevel = 8,
  };

  // Builds DirectInput and the keyboard device for the calling thread's
  // window; the device reads only while the window has the focus unless
  // `background` is set. Never fails outright: the outcome is GetState().
  explicit CKeyInput(bool background = false);
  CKeyInput(const CKeyInput&) = delete;
  CKeyInput& operator=(const CKeyInput&) = delete;
  ~CKeyInput() override;

  // 0 read; 1 no usable device, or it could not be acquired or read (the
  // table is then all clear); -1 input lost and acquiring again failed.
  int Input() override;
  // A key is down when bit 7 of its byte is set.
  bool IsPress(int key) const override;
  bool IsPush(int key) const override;
  // Claims the keyboard messages (WM_KEYFIRST to WM_KEYLAST).
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // 0-2 working (the DirectInput level); 3 and above: no keyboard.
  int GetState() const { return state_; }

 private:
  static constexpr int kUsableStates = 3;

  CDirectInput directInput_;
  IDirectInputDeviceA* device_ = nullptr;
  int state_;
  bool acquired_ = false;
};

}  // namespace tamskGameSDK3rd
