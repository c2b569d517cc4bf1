#include "sdk/core/com_initialize.h"

#include <string>

#include "platform/com.h"
#include "sdk/core/error_log.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/sdk_globals.h"

namespace tamskGameSDK3rd {

int CoInitializeThread() {
  CScopedLock guard(&ComLock());
  std::int32_t& count = ComInitializeCounts().Get();
  if (count <= 0) {
    count = 0;
    // S_FALSE (COM was already initialised on this thread) is a success
    // too, and is balanced like S_OK.
    if (!SUCCEEDED(CoInitialize(nullptr))) {
      CErrorLog::GetInstance().Out(std::string("CoInitializeに失敗..."));
      return 1;
    }
  }
  ++count;
  return 0;
}

int CoUninitializeThread() {
  CScopedLock guard(&ComLock());
  std::int32_t* count = ComInitializeCounts().Find();
  if (count == nullptr || *count <= 0) {
    return 1;
  }
  if (--*count == 0) {
    CoUninitialize();
  }
  return 0;
}

}  // namespace tamskGameSDK3rd
