#include "sdk/core/monitor.h"

#include <algorithm>

#include "platform/kernel_objects.h"
#include "platform/kernel_sync.h"
#include "sdk/core/current_thread_map.h"
#include "sdk/core/exceptions.h"
#include "sdk/core/thread.h"

namespace tamskGameSDK3rd {

void CMonitor::CheckOwner() const {
  if (!lock_.IsLockedByCurrentThread()) {
    throw OKR::CIllegalMonitorStateException();
  }
}

void CMonitor::Notify() {
  CheckOwner();
  // A waiter stays listed until its own Wait removes it; skipping the ones
  // already notified keeps two notifications from reaching one waiter.
  const auto newest = std::find_if(waiters_.rbegin(), waiters_.rend(),
                                   [](const counted_ptr<CMonitorWaiter>& waiter) { return !waiter->notified; });
  if (newest != waiters_.rend()) {
    (*newest)->notified = true;
    (*newest)->event.Set();
  }
}

void CMonitor::NotifyAll() {
  CheckOwner();
  for (const counted_ptr<CMonitorWaiter>& waiter : waiters_) {
    waiter->notified = true;
    waiter->event.Set();
  }
}

void CMonitor::NotifyThread(std::uint32_t thread_id) {
  CheckOwner();
  for (const counted_ptr<CMonitorWaiter>& waiter : waiters_) {
    if (waiter->thread_id == thread_id) {
      waiter->notified = true;
      waiter->event.Set();
    }
  }
}

void CMonitor::RemoveWaiters(std::uint32_t thread_id) {
  CheckOwner();
  std::erase_if(waiters_, [thread_id](const counted_ptr<CMonitorWaiter>& waiter) {
    return waiter->thread_id == thread_id;
  });
}

std::size_t CMonitor::GetWaiterCount() const {
  CheckOwner();
  return waiters_.size();
}

int CMonitor::Wait(std::uint32_t milliseconds) {
  CheckOwner();
  const std::uint32_t caller = GetCurrentThreadId();
  counted_ptr<CMonitorWaiter> waiter(new CMonitorWaiter, true);
  waiters_.push_back(waiter);
  waiter->thread_id = caller;
  lock_.Leave();

  CThread* thread = CurrentThreadMap().Get();
  int result;
  if (thread != nullptr) {
    // The interrupt comes first, so an interrupt and a notification that
    // arrive together end the wait as an interrupt.
    const HANDLE events[] = {thread->GetInterruptEvent()->GetHandle(), waiter->event.GetHandle()};
    result = WaitForMultipleObjects(2, events, 0, milliseconds) == WAIT_TIMEOUT ? 1 : 0;
  } else {
    result = waiter->event.Wait(milliseconds);
  }

  lock_.Enter();
  // A notification that came as the time ran out still counts: it was meant
  // for this waiter and would otherwise be lost.
  if (result == 1 && waiter->notified) {
    result = 0;
  }
  RemoveWaiters(caller);
  if (thread != nullptr && thread->ConsumeInterrupt()) {
    throw OKR::CInterruptedException();
  }
  return result;
}

}  // namespace tamskGameSDK3rd
