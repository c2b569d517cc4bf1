// The window, per thread, whose input-method editor the SDK switches off in
// full screen and back on in a window.
#pragma once

#include "platform/windef.h"
#include "sdk/core/singleton.h"
#include "sdk/core/thread_local_map.h"

namespace tamskGameSDK3rd {

class IMEControlBase {
 public:
  virtual HWND GetWindow() = 0;
  virtual void SetWindow(HWND window) = 0;
  virtual ~IMEControlBase() = default;
};

class CIMEControl : public IMEControlBase {
 public:
  static CIMEControl* GetInstance() { return Instance::GetInstance(); }

  // The calling thread's window; null (and an entry holding null) for a
  // thread that registered none.
  HWND GetWindow() override { return window_.Get(); }
  void SetWindow(HWND window) override { window_.Set(window); }

 private:
  using Instance = Singleton<CIMEControl, CreationLock::IMEControl>;
  friend Instance;
  CIMEControl() = default;

  CThreadLocalMap<HWND> window_;
};

}  // namespace tamskGameSDK3rd
