// Wait and notify in the manner of a monitor object, built on a recursive
// lock and one event per waiting thread.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/event.h"

namespace tamskGameSDK3rd {

// One Wait in progress.
struct CMonitorWaiter {
  CEvent event;
  std::uint32_t thread_id = CCriticalSection::kNoOwner;
  // Set when a notification has been sent to this waiter, so that the next
  // Notify goes to another one.
  bool notified = false;
};

class CMonitor {
 public:
  void Enter() { lock_.Enter(); }
  void Leave() { lock_.Leave(); }
  CCriticalSection& GetLock() { return lock_; }

  // Every operation below requires the caller to hold the monitor's lock and
  // throws OKR::CIllegalMonitorStateException otherwise.

  // Wakes the most recent waiter that has not been notified yet.
  void Notify();
  void NotifyAll();
  // Wakes every waiter of the given thread.
  void NotifyThread(std::uint32_t thread_id);
  // Forgets every waiter of the given thread, keeping the others in order.
  void RemoveWaiters(std::uint32_t thread_id);

  // Gives up one level of the lock (callers hold it exactly once) and waits
  // up to `milliseconds` (-1: no limit) for a notification. On a CThread the
  // wait also ends when the thread is interrupted, and then throws
  // OKR::CInterruptedException once the lock is held again. Returns 0 when
  // notified, 1 when the time ran out, 2 when the wait failed.
  int Wait(std::uint32_t milliseconds);

  // Waits in progress.
  std::size_t GetWaiterCount() const;

 private:
  void CheckOwner() const;

  CCriticalSection lock_;
  // In the order the waits began.
  std::vector<counted_ptr<CMonitorWaiter>> waiters_;
};

}  // namespace tamskGameSDK3rd
