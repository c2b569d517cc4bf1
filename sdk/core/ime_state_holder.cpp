/*
 * Turns the IME of the calling thread's registered window on or off, recording the requested state
 * first so that a repeated request returns early.
 */
#include "sdk/core/ime_state_holder.h"

#include "platform/ime.h"
#include "sdk/core/ime_control.h"

namespace tamskGameSDK3rd {

void IMEStateHolder::Enable() {
  if (state_ == kEnabled) return;
  state_ = kEnabled;
  if (HWND window = CIMEControl::GetInstance()->GetWindow()) WINNLSEnableIME(window, TRUE);
}

int IMEStateHolder::Disable() {
  if (state_ == kDisabled) return 2;
  // The state changes even with no window registered, so a second Disable then answers 2.
  state_ = kDisabled;
  HWND window = CIMEControl::GetInstance()->GetWindow();
  return window ? WINNLSEnableIME(window, FALSE) : 0;
}

}  // namespace tamskGameSDK3rd
