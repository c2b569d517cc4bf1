/*
 * Keeps a lock-guarded list of per-thread maps. Each map adds itself when built and removes itself
 * when destroyed, unless it has been detached. The constructor places DetachAll among the exit
 * callbacks. DetachAll marks every listed map detached and empties the list, so maps destroyed
 * after exit never call Remove.
 */
#include "sdk/core/thread_local_registry.h"

#include <algorithm>

#include "sdk/core/function_callback.h"
#include "sdk/core/init_exit_callbacks.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/thread_local_map.h"

namespace tamskGameSDK3rd {

CThreadLocalRegistry::CThreadLocalRegistry() {
  CInitExitCallbacks::GetInstance()->AddExitCallback(counted_ptr<function_callback>(
      new function_callback_member<CThreadLocalRegistry, void>(this, &CThreadLocalRegistry::DetachAll), true));
}

void CThreadLocalRegistry::Add(CThreadLocalBase* map) {
  CScopedLock guard(&lock_);
  maps_.push_back(map);
}

void CThreadLocalRegistry::Remove(CThreadLocalBase* map) {
  CScopedLock guard(&lock_);
  const auto found = std::find(maps_.begin(), maps_.end(), map);
  if (found != maps_.end()) {
    maps_.erase(found);
  }
}

void CThreadLocalRegistry::DetachAll() {
  CScopedLock guard(&lock_);
  for (CThreadLocalBase* map : maps_) {
    map->SetDetached(true);
  }
  // Emptying the list after detaching means a later DetachAll or Remove never touches a map that
  // has been freed since.
  maps_.clear();
}

bool CThreadLocalRegistry::Contains(const CThreadLocalBase* map) {
  CScopedLock guard(&lock_);
  return std::find(maps_.begin(), maps_.end(), map) != maps_.end();
}

CThreadLocalRegistry& GetThreadLocalRegistry() {
  return *CThreadLocalRegistry::Instance::GetInstance();
}

}  // namespace tamskGameSDK3rd
