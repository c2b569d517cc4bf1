/*
 * Runs a callback list from first to last; a throwing callback stops the rest.
 */
#include "sdk/core/init_exit_callbacks.h"

namespace tamskGameSDK3rd {

void CInitExitCallbacks::RunAll(CallbackList& list) {
  for (const counted_ptr<function_callback>& callback : list) {
    callback->Run();
  }
}

}  // namespace tamskGameSDK3rd
