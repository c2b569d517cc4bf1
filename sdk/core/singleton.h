// Lazily created singletons and the rule that guards them: while more than
// one thread can run (the multi-thread flag is on), creation and deletion
// take the singleton's own creation lock; before that (static initialisers)
// and after it (process exit) they take no lock.
#pragma once

#include <atomic>
#include <cstdlib>

#include "sdk/core/critical_section.h"
#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

// One creation lock per lazily created singleton of the SDK.
enum class CreationLock {
  InitExitCallbacks = 1,
  ThreadLocalRegistry,
  ThreadManager,
  AppManager,
  ObjectCreater,
  IMEControl,
  IMEStateHolder,
  CPUFeature,
};

bool IsMultiThread();
void SetMultiThread(bool on);

// The creation locks are built on first use and never destroyed, so every
// DestroyInstance at exit finds them alive.
CCriticalSection& GetCreationLock(CreationLock lock);

// The instance pointer of singleton T and its GetInstance / DestroyInstance.
// T is default-constructible (a T with a private constructor befriends this
// class). The first creation registers DestroyInstance with the run-time
// library's exit list.
template <class T, CreationLock L>
class Singleton {
 public:
  static T* GetInstance() {
    if (T* instance = instance_.load(std::memory_order_acquire)) {
      return instance;
    }
    if (!IsMultiThread()) {
      return Create();
    }
    CScopedLock guard(&GetCreationLock(L));
    if (T* instance = instance_.load(std::memory_order_acquire)) {
      return instance;
    }
    return Create();
  }

  static void DestroyInstance() {
    if (instance_.load(std::memory_order_acquire) == nullptr) {
      return;
    }
    if (!IsMultiThread()) {
      delete instance_.exchange(nullptr, std::memory_order_acq_rel);
      return;
    }
    CScopedLock guard(&GetCreationLock(L));
    delete instance_.exchange(nullptr, std::memory_order_acq_rel);
  }

 private:
  static T* Create() {
    T* instance = new T;
    instance_.store(instance, std::memory_order_release);
    std::atexit(&DestroyInstance);
    return instance;
  }

  static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace tamskGameSDK3rd
