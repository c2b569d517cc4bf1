// A thread object: it starts a body on its own OS thread (or runs it in the
// calling thread), can be asked to stop, can be interrupted, and offers a
// sleep that ends early on a stop request and a monitor for wait/notify.
//
// Locks: the state lock before the monitor's lock; nothing takes them the
// other way round.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/kernel_threads.h"
#include "sdk/core/event.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/monitor.h"

namespace tamskGameSDK3rd {

class IThread {
 public:
  virtual int CreateThreadWithCallback(const counted_ptr<function_callback>& callback) = 0;
  virtual int CreateThread() = 0;
  virtual void SetCallback(const counted_ptr<function_callback>& callback) = 0;
  virtual int StopThread() = 0;
  virtual int RunInCurrentThread() = 0;
  virtual bool IsRunning() = 0;
  virtual bool IsThreadValid() = 0;
  virtual void InvalidateThread() = 0;
  virtual std::uint32_t GetThreadId() = 0;
  virtual int Wait(std::uint32_t milliseconds) = 0;
  virtual int Sleep(std::uint32_t milliseconds) = 0;
  virtual void Notify() = 0;
  virtual void NotifyAll() = 0;
  virtual void Interrupt() = 0;
  virtual bool IsInterrupted() = 0;
  virtual bool ConsumeInterrupt() = 0;
  virtual ~IThread() = default;
  virtual IEvent* GetInterruptEvent() = 0;
  virtual void ThreadProc() = 0;
  virtual HANDLE GetHandle() = 0;
};

class CThread : public IThread {
 public:
  // The thread id while no body runs.
  static constexpr std::uint32_t kNoThread = 0xFFFFFFFFu;

  // `starter` (which must outlive the object) starts the OS threads.
  explicit CThread(platform::IThreadStarter& starter = platform::SystemThreadStarter());
  // Stops and joins the thread. A subclass whose body uses its own members
  // stops the thread in its own destructor, before they go.
  ~CThread() override;
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // The thread takes a reference to the callback; since reference counts
  // are not atomic, the caller keeps its own holder until the run has ended.
  int CreateThreadWithCallback(const counted_ptr<function_callback>& callback) override;
  // Ends an earlier run (StopThread), then starts a new OS thread running the
  // callback, or ThreadProc when there is none. Returns 0 once the new
  // thread has registered itself, -1 when no thread could be started.
  int CreateThread() override;
  void SetCallback(const counted_ptr<function_callback>& callback) override;
  // Asks the thread to stop and joins it. 0 when stopped (or nothing ran),
  // 2 when called from the thread itself (the handle is kept), 1 when the
  // join failed (the thread is then detached, never left unjoined).
  int StopThread() override;
  // Runs ThreadProc in the calling thread, listed in the thread manager
  // meanwhile; ends an earlier run first.
  int RunInCurrentThread() override;
  bool IsRunning() override { return running_.IsSet(); }
  // False once the thread has been asked to stop, until its next start.
  bool IsThreadValid() override { return !stop_.IsSet(); }
  // Asks the thread to stop: wakes its waits on its own monitor and sets
  // the stop event.
  void InvalidateThread() override;
  std::uint32_t GetThreadId() override { return thread_id_.load(std::memory_order_acquire); }
  // Waits on the thread's own monitor, whose lock the caller holds once.
  // Throws OKR::CInterruptedException when interrupted.
  int Wait(std::uint32_t milliseconds) override;
  // Sleeps up to `milliseconds`; 1 when a stop request ended it early (or
  // had already been made), 0 when the time ran out. Throws
  // OKR::CInterruptedException when interrupted.
  int Sleep(std::uint32_t milliseconds) override;
  void Notify() override;
  void NotifyAll() override;
  void Interrupt() override;
  bool IsInterrupted() override { return interrupt_.IsSet(); }
  // Reads and clears the pending interrupt.
  bool ConsumeInterrupt() override;
  IEvent* GetInterruptEvent() override { return &interrupt_; }
  // The body; does nothing here.
  void ThreadProc() override {}
  HANDLE GetHandle() override;

  CMonitor& GetMonitor() { return monitor_; }

 private:
  static unsigned ThreadEntry(void* self);
  CCriticalSection& StateLock() { return state_lock_; }
  void ResetEvents();

  platform::IThreadStarter& starter_;
  HANDLE handle_ = nullptr;
  std::atomic<std::uint32_t> thread_id_{kNoThread};
  CEvent stop_;
  CEvent running_;
  CEvent interrupt_;
  CEvent started_;
  // Guarded by the state lock.
  counted_ptr<function_callback> callback_;
  CCriticalSection state_lock_;
  CMonitor monitor_;
  bool owns_thread_ = false;
  unsigned stack_size_ = 0;
};

}  // namespace tamskGameSDK3rd
