// The list of every per-thread map. Its DetachAll runs among the exit
// callbacks, so that maps destroyed afterwards never reach the registry.
#pragma once

#include <list>

#include "sdk/core/critical_section.h"
#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {

class CThreadLocalBase;

class CThreadLocalRegistry {
 public:
  static void DestroyInstance() { Instance::DestroyInstance(); }

  void Add(CThreadLocalBase* map);
  // Forgets the first entry of the map.
  void Remove(CThreadLocalBase* map);
  // Detaches every listed map, in list order, and forgets them: a detached
  // map may be destroyed at any time afterwards, and must not be reached
  // by a later DetachAll.
  void DetachAll();
  bool Contains(const CThreadLocalBase* map);

 private:
  using Instance = Singleton<CThreadLocalRegistry, CreationLock::ThreadLocalRegistry>;
  friend Instance;
  friend CThreadLocalRegistry& GetThreadLocalRegistry();
  // Appends DetachAll to the exit list.
  CThreadLocalRegistry();

  std::list<CThreadLocalBase*> maps_;
  CCriticalSection lock_;
};

CThreadLocalRegistry& GetThreadLocalRegistry();

}  // namespace tamskGameSDK3rd
