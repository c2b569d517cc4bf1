#include "sdk/core/sdk_globals.h"

#include <optional>

#include "sdk/core/error_log.h"
#include "sdk/core/init_exit_callbacks.h"
#include "sdk/core/singleton.h"
#include "sdk/core/thread_local_registry.h"

namespace tamskGameSDK3rd {
namespace {

// C++ gives no order of static initialisation across files, yet these
// globals depend on each other: the error log must work from the start; the
// init and exit lists must exist before any initialiser appends to them; the
// thread-local registry (which appends its DetachAll to the exit list) must
// exist before the first per-thread map, and outlive every map. So one object
// builds them here in that order, on first use, and its destructor, which
// runs before the registry's and the lists' own exit actions (they were
// registered before it), tears them down in reverse.
//
// The lazily made singletons (thread manager, application registry, ...)
// are created by their getters; the creation locks and the error log are
// never destroyed, so exit actions that run after this can still use them.
class SdkGlobals {
 public:
  SdkGlobals() {
    CErrorLog::GetInstance();
    CInitExitCallbacks::GetInstance();
    GetThreadLocalRegistry();
    current_thread_map_.emplace();
    com_initialize_counts_.emplace();
  }

  ~SdkGlobals() {
    // From here the process runs its exit actions on one thread. Turning
    // the multi-thread flag off keeps them from locking even when the
    // process ends without CAppInitializer::Exit (a second instance that
    // gives up at once): they never wait on a lock a vanished thread held.
    SetMultiThread(false);
    // Detaching is Exit's job; doing it again is harmless and covers the
    // path that skipped Exit, so no map reaches the registry once it is
    // being torn down.
    GetThreadLocalRegistry().DetachAll();
    com_initialize_counts_.reset();
    current_thread_map_.reset();
  }

  std::optional<CThreadLocalMap<CThread*>> current_thread_map_;
  std::optional<CThreadLocalMap<std::int32_t>> com_initialize_counts_;
  CCriticalSection com_lock_;
  CCriticalSection window_creation_lock_;
};

SdkGlobals& Globals() {
  static SdkGlobals globals;
  return globals;
}

// Builds the globals before main even when nothing asks for them earlier.
[[maybe_unused]] const bool built_before_main = (Globals(), true);

}  // namespace

CThreadLocalMap<CThread*>& CurrentThreadMap() {
  return *Globals().current_thread_map_;
}

CThreadLocalMap<std::int32_t>& ComInitializeCounts() {
  return *Globals().com_initialize_counts_;
}

CCriticalSection& ComLock() {
  return Globals().com_lock_;
}

CCriticalSection& WindowCreationLock() {
  return Globals().window_creation_lock_;
}

}  // namespace tamskGameSDK3rd
