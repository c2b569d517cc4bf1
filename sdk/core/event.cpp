/*
 * The kernel event is auto-reset and starts unsignalled. Set and Reset change the event and the
 * flag under one lock, so IsSet matches the last call, while Wait reads only the kernel object.
 */
#include "sdk/core/event.h"

#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

CEvent::CEvent() : handle_(CreateEventA(nullptr, 0, 0, nullptr)) {}

CEvent::~CEvent() {
  CloseHandle(handle_);
}

void CEvent::Set() {
  CScopedLock guard(&lock_);
  set_ = true;
  SetEvent(handle_);
}

void CEvent::Reset() {
  CScopedLock guard(&lock_);
  ResetEvent(handle_);
  set_ = false;
}

int CEvent::Wait(std::uint32_t milliseconds) {
  switch (WaitForSingleObject(handle_, milliseconds)) {
    case WAIT_OBJECT_0:
    // An abandoned wait also counts as signalled.
    case WAIT_ABANDONED:
      return 0;
    case WAIT_TIMEOUT:
      return 1;
    default:
      return 2;
  }
}

bool CEvent::IsSet() {
  CScopedLock guard(&lock_);
  return set_;
}

}  // namespace tamskGameSDK3rd
