#include "sdk/core/critical_section.h"

#include <cassert>

#include "sdk/core/error_log.h"
#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd {

CCriticalSection::CCriticalSection() {
  InitializeCriticalSection(&section_);
}

CCriticalSection::~CCriticalSection() {
  const int count = GetLockCount();
  if (count != 0) {
    CErrorLog::GetInstance().Out(std::string("CCriticalSectionをEnterした回数だけLeaveしないまま終了している"));
    assert(count == 0 && "a CCriticalSection was destroyed while entered");
    // Deleting a held mutex is undefined; the owner can still give it back.
    if (IsLockedByCurrentThread()) {
      for (int level = 0; level < count; ++level) {
        LeaveCriticalSection(&section_);
      }
    }
  }
  DeleteCriticalSection(&section_);
}

void CCriticalSection::Enter() {
  EnterCriticalSection(&section_);
  // Only the holder writes the count, so no atomic read-modify-write is needed.
  owner_.store(GetCurrentThreadId(), std::memory_order_relaxed);
  count_.store(GetLockCount() + 1, std::memory_order_relaxed);
}

void CCriticalSection::Leave() {
  // A thread that does not own the lock must not unlock it: it would release
  // another thread's hold. A free lock has no owner, so this covers count 0.
  if (!IsLockedByCurrentThread()) {
    throw OKR::CRuntimeException("CCriticalSectionをEnterしていないのにLeaveしている");
  }
  const int count = GetLockCount() - 1;
  count_.store(count, std::memory_order_relaxed);
  if (count == 0) {
    owner_.store(kNoOwner, std::memory_order_relaxed);
  }
  LeaveCriticalSection(&section_);
}

bool CCriticalSection::IsLockedByCurrentThread() const {
  return GetOwnerThreadId() == GetCurrentThreadId();
}

}  // namespace tamskGameSDK3rd
