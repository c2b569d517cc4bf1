/*
 * Tracks two sets under one monitor: threads_, the CThreads whose bodies run, and main_records_,
 * which hold thread objects started by the program entry. AddThread and RemoveThread change the
 * sets and then NotifyAll. RemoveThread only marks matching records dead, and Purge drops them
 * later while the monitor is held. WaitAll and StopAll loop, purging and waiting on the monitor,
 * until their end condition holds.
 */
#include "sdk/core/thread_manager.h"

#include <algorithm>

#include "platform/kernel_objects.h"
#include "platform/kernel_sync.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/thread.h"

namespace tamskGameSDK3rd {

void CThreadManager::AddThread(CThread* thread) {
  CScopedLock guard(&monitor_.GetLock());
  threads_.push_back(thread);
  monitor_.NotifyAll();
}

void CThreadManager::RemoveThread(CThread* thread) {
  CScopedLock guard(&monitor_.GetLock());
  const auto found = std::find(threads_.begin(), threads_.end(), thread);
  if (found != threads_.end()) {
    threads_.erase(found);
  }
  for (const counted_ptr<MainThreadRecord>& record : main_records_) {
    if (record->thread.ElementAt(0) == thread) {
      // The record stays listed until a Purge, so the thread object it holds outlives this call.
      record->alive = false;
    }
  }
  monitor_.NotifyAll();
}

void CThreadManager::Purge() {
  // Dropping a record may destroy its thread object, which joins its OS
  // thread; that thread has already left the manager and needs no lock here.
  main_records_.remove_if([](const counted_ptr<MainThreadRecord>& record) { return !record->alive; });
}

void CThreadManager::RegisterMain(const locked_counted_ptr<CThread>& thread,
                                  const locked_counted_ptr<CThread>& second) {
  CScopedLock guard(&monitor_.GetLock());
  counted_ptr<MainThreadRecord> record(new MainThreadRecord, true);
  record->thread = thread;
  record->second = second;
  main_records_.push_back(record);
}

void CThreadManager::WaitAll() {
  CScopedLock guard(&monitor_.GetLock());
  for (;;) {
    Purge();
    if (threads_.empty() && main_records_.empty()) {
      return;
    }
    monitor_.Wait(INFINITE);
  }
}

bool CThreadManager::OnlyCallerLeft() {
  const std::uint32_t caller = GetCurrentThreadId();
  // For example, threads_ holding only the caller's CThread counts as done, while holding it and
  // one other thread does not.
  const bool threads_done = threads_.empty() || (threads_.size() == 1 && threads_.front()->GetThreadId() == caller);
  if (!threads_done) {
    return false;
  }
  if (main_records_.empty()) {
    return true;
  }
  if (main_records_.size() != 1) {
    return false;
  }
  // A single remaining record counts only when it holds the caller's own thread.
  CThread* only = main_records_.front()->thread.ElementAt(0);
  return only != nullptr && only->GetThreadId() == caller;
}

bool CThreadManager::StopAll() {
  {
    CScopedLock guard(&stopping_lock_);
    if (stopping_) {
      return false;
    }
    // The flag is set under its own lock before the monitor is taken, so a concurrent second
    // StopAll returns false at once.
    stopping_ = true;
  }
  CScopedLock guard(&monitor_.GetLock());
  Purge();
  while (!OnlyCallerLeft()) {
    for (CThread* thread : threads_) {
      thread->InvalidateThread();
    }
    monitor_.Wait(INFINITE);
    Purge();
  }
  return true;
}

bool CThreadManager::IsStopping() {
  CScopedLock guard(&stopping_lock_);
  return stopping_;
}

std::size_t CThreadManager::GetThreadCount() {
  CScopedLock guard(&monitor_.GetLock());
  return threads_.size();
}

}  // namespace tamskGameSDK3rd
