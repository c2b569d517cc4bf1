// The ordered hook list of one window: each message goes to the hooks in the
// order they were added until one claims it; an unclaimed message goes on to
// the previous window procedure, or the default one.
#pragma once

#include <vector>

#include "platform/user32.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/window_hook.h"

namespace tamskGameSDK3rd {

class CWindowHookList {
 public:
  virtual void Add(IWindowHook* hook);
  // Removes every occurrence of the hook.
  virtual void Remove(IWindowHook* hook);
  virtual void Clear();
  // Holds the list's lock while the hooks run. The walk goes over a copy of
  // the list and skips a hook that was removed meanwhile, so a hook may add
  // or remove hooks (its own included) while a message is dispatched.
  virtual LRESULT Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                           WNDPROC previous);
  // As Dispatch, but an unclaimed message answers 0, as a dialog procedure does.
  virtual LRESULT DispatchDialog(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                 WNDPROC previous);

 private:
  // The first non-zero answer of a hook still in the list, or 0.
  LRESULT Walk(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  std::vector<IWindowHook*> hooks_;
  CCriticalSection lock_;
};

}  // namespace tamskGameSDK3rd
