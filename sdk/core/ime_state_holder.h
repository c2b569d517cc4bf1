// Remembers whether the input-method editor was last asked to be on or off,
// so that switching between full screen and a window reaches the IME only
// when the wish changes.
#pragma once

#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {

class IMEStateHolder {
 public:
  enum State { kUnknown = 0, kEnabled = 1, kDisabled = 2 };

  static IMEStateHolder* GetInstance() { return Instance::GetInstance(); }

  // Switches the IME of the thread's registered window (CIMEControl) on;
  // nothing when already enabled.
  void Enable();
  // 2 when already disabled; otherwise what switching the IME off answers,
  // 0 when no window is registered.
  int Disable();
  State GetState() const { return state_; }

 private:
  using Instance = Singleton<IMEStateHolder, CreationLock::IMEStateHolder>;
  friend Instance;
  IMEStateHolder() = default;

  State state_ = kUnknown;
};

}  // namespace tamskGameSDK3rd
