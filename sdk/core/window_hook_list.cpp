/*
 * Keeps one window's hooks in a vector guarded by lock_ and runs each message through them.
 * Dispatch and DispatchDialog take the lock and call Walk, which offers the message to a snapshot
 * of the hooks. Only Dispatch hands an unclaimed message on to the previous or default procedure.
 */
#include "sdk/core/window_hook_list.h"

#include <algorithm>

#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

void CWindowHookList::Add(IWindowHook* hook) {
  CScopedLock guard(&lock_);
  hooks_.push_back(hook);
}

void CWindowHookList::Remove(IWindowHook* hook) {
  CScopedLock guard(&lock_);
  std::erase(hooks_, hook);
}

void CWindowHookList::Clear() {
  CScopedLock guard(&lock_);
  hooks_.clear();
}

// Runs only under lock_, which both callers hold. A hook added during the walk is not in the
// snapshot and misses this message. A hook removed and added back is listed again, so it still
// runs at its old place in the snapshot.
LRESULT CWindowHookList::Walk(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const std::vector<IWindowHook*> snapshot = hooks_;
  for (IWindowHook* hook : snapshot) {
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) continue;
    if (const LRESULT result = hook->OnMessage(window, message, wparam, lparam)) return result;
  }
  return 0;
}

LRESULT CWindowHookList::Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                  WNDPROC previous) {
  CScopedLock guard(&lock_);
  if (const LRESULT result = Walk(window, message, wparam, lparam)) return result;
  // A non-null previous procedure takes precedence over DefWindowProcA.
  if (previous) return CallWindowProcA(previous, window, message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CWindowHookList::DispatchDialog(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                        WNDPROC) {
  CScopedLock guard(&lock_);
  return Walk(window, message, wparam, lparam);
}

}  // namespace tamskGameSDK3rd
