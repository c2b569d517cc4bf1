#include "sdk/core/event.h"

#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

CEvent::CEvent() : handle_(platform::CreateEventA(nullptr, 0, 0, nullptr)) {}

CEvent::~CEvent() {
  platform::CloseHandle(handle_);
}

void CEvent::Set() {
  CScopedLock guard(&lock_);
  set_ = true;
  platform::SetEvent(handle_);
}

void CEvent::Reset() {
  CScopedLock guard(&lock_);
  platform::ResetEvent(handle_);
  set_ = false;
}

int CEvent::Wait(std::uint32_t milliseconds) {
  switch (platform::WaitForSingleObject(handle_, milliseconds)) {
    case platform::WAIT_OBJECT_0:
    case platform::WAIT_ABANDONED:
      return 0;
    case platform::WAIT_TIMEOUT:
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
