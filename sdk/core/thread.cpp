#include "sdk/core/thread.h"

#include "platform/kernel_sync.h"
#include "sdk/core/current_thread_map.h"
#include "sdk/core/exceptions.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/thread_manager.h"

namespace tamskGameSDK3rd {

CThread::CThread(platform::IThreadStarter& starter) : starter_(starter) {}

CThread::~CThread() {
  // In a destructor these calls reach CThread's own versions.
  CThread::StopThread();
}

int CThread::CreateThreadWithCallback(const counted_ptr<function_callback>& callback) {
  SetCallback(callback);
  return CreateThread();
}

void CThread::SetCallback(const counted_ptr<function_callback>& callback) {
  CScopedLock guard(&StateLock());
  callback_ = callback;
}

void CThread::ResetEvents() {
  stop_.Reset();
  started_.Reset();
  interrupt_.Reset();
  running_.Reset();
}

int CThread::CreateThread() {
  // The earlier run ends before the state lock is taken: its body may need
  // that lock on its way out, and the join would otherwise wait for ever.
  StopThread();
  CScopedLock guard(&StateLock());
  ResetEvents();
  owns_thread_ = true;
  std::uint32_t id = kNoThread;
  HANDLE handle = starter_.StartThread(stack_size_, &CThread::ThreadEntry, this, &id);
  if (handle == nullptr) {
    return -1;
  }
  thread_id_.store(id, std::memory_order_release);
  handle_ = handle;
  return started_.Wait(INFINITE);
}

unsigned CThread::ThreadEntry(void* self) {
  auto* thread = static_cast<CThread*>(self);
  thread->thread_id_.store(GetCurrentThreadId(), std::memory_order_release);
  CThreadManager::GetInstance()->AddThread(thread);
  // The creator holds the state lock until the started event, so the
  // holder cannot change while it is copied.
  counted_ptr<function_callback> callback = thread->callback_;
  thread->running_.Set();
  thread->started_.Set();
  CurrentThreadMap().Set(thread);
  if (!callback.IsNull()) {
    callback->Run();
    // The next start runs ThreadProc unless a callback is set again. The
    // copy goes under the lock too: reference counts are not atomic.
    CScopedLock guard(&thread->StateLock());
    thread->callback_.Release();
    callback.Release();
  } else {
    thread->ThreadProc();
  }
  CurrentThreadMap().RemoveCurrentThread();
  thread->InvalidateThread();
  // The object may be destroyed as soon as it has left the manager.
  CThreadManager::GetInstance()->RemoveThread(thread);
  return 0;
}

int CThread::RunInCurrentThread() {
  StopThread();
  ResetEvents();
  {
    CScopedLock guard(&StateLock());
    owns_thread_ = false;
  }
  thread_id_.store(GetCurrentThreadId(), std::memory_order_release);
  CThreadManager::GetInstance()->AddThread(this);
  running_.Set();
  ThreadProc();
  running_.Reset();
  CThreadManager::GetInstance()->RemoveThread(this);
  thread_id_.store(kNoThread, std::memory_order_release);
  return 0;
}

int CThread::StopThread() {
  CScopedLock guard(&StateLock());
  InvalidateThread();
  if (handle_ == nullptr) {
    return 0;
  }
  if (GetThreadId() == GetCurrentThreadId()) {
    return 2;
  }
  HANDLE handle = handle_;
  handle_ = nullptr;
  thread_id_.store(kNoThread, std::memory_order_release);
  int result = 0;
  if (owns_thread_) {
    // The ending thread's InvalidateThread needs the state lock.
    guard.Leave();
    if (WaitForSingleObject(handle, INFINITE) != WAIT_OBJECT_0) {
      result = 1;
    }
    guard.Enter();
  }
  // After a failed join this detaches the thread, which is never left
  // neither joined nor detached.
  CloseHandle(handle);
  return result;
}

void CThread::InvalidateThread() {
  CScopedLock state(&StateLock());
  CScopedLock monitor(&monitor_.GetLock());
  monitor_.NotifyThread(GetThreadId());
  stop_.Set();
}

int CThread::Wait(std::uint32_t milliseconds) {
  if (ConsumeInterrupt()) {
    throw OKR::CInterruptedException();
  }
  return monitor_.Wait(milliseconds);
}

int CThread::Sleep(std::uint32_t milliseconds) {
  if (ConsumeInterrupt()) {
    throw OKR::CInterruptedException();
  }
  // The stop event's signal is consumed by the first wait it ends; its flag
  // keeps later sleeps from waiting out their whole time.
  bool woken = stop_.IsSet();
  if (!woken) {
    const HANDLE events[] = {stop_.GetHandle(), interrupt_.GetHandle()};
    woken = WaitForMultipleObjects(2, events, 0, milliseconds) != WAIT_TIMEOUT;
  }
  if (ConsumeInterrupt()) {
    throw OKR::CInterruptedException();
  }
  return woken ? 1 : 0;
}

void CThread::Notify() {
  monitor_.Notify();
}

void CThread::NotifyAll() {
  monitor_.NotifyAll();
}

void CThread::Interrupt() {
  CScopedLock monitor(&monitor_.GetLock());
  monitor_.RemoveWaiters(GetThreadId());
  interrupt_.Set();
}

bool CThread::ConsumeInterrupt() {
  CScopedLock monitor(&monitor_.GetLock());
  const bool interrupted = interrupt_.IsSet();
  interrupt_.Reset();
  return interrupted;
}

HANDLE CThread::GetHandle() {
  CScopedLock guard(&StateLock());
  return handle_;
}

}  // namespace tamskGameSDK3rd
