// The list of every CThread whose body runs, and the records of the threads
// the program entry started, so that the main thread can wait at exit until
// all of them have ended and the main application can stop all others.
#pragma once

#include <list>
#include <vector>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/locked_counted_ptr.h"
#include "sdk/core/monitor.h"
#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {

class CThread;

class IThreadManager {
 public:
  virtual void AddThread(CThread* thread) = 0;
  virtual void RemoveThread(CThread* thread) = 0;
  virtual bool StopAll() = 0;
  virtual void WaitAll() = 0;
  virtual ~IThreadManager() = default;
};

// A thread started by the program entry. The holder keeps the thread object
// alive until the thread has left the manager and a purge drops the record.
struct MainThreadRecord {
  locked_counted_ptr<CThread> thread;
  // Empty in every registration the system makes.
  locked_counted_ptr<CThread> second;
  bool alive = true;
};

class CThreadManager : public IThreadManager {
 public:
  static CThreadManager* GetInstance() { return Instance::GetInstance(); }
  static void DestroyInstance() { Instance::DestroyInstance(); }

  void AddThread(CThread* thread) override;
  // Unlists the thread and marks the records that hold it as dead.
  void RemoveThread(CThread* thread) override;
  // Asks every other listed thread to stop and waits until all of them, and
  // every main record but the caller's, are gone. False, doing nothing, when
  // a stop was requested before.
  bool StopAll() override;
  // Waits until no thread is listed and no main record remains.
  void WaitAll() override;
  virtual void RegisterMain(const locked_counted_ptr<CThread>& thread, const locked_counted_ptr<CThread>& second);

  // Whether a StopAll has begun.
  bool IsStopping();
  // Listed threads, for tests and diagnostics.
  std::size_t GetThreadCount();

 private:
  using Instance = Singleton<CThreadManager, CreationLock::ThreadManager>;
  friend Instance;
  CThreadManager() = default;

  // Drops the records whose thread has ended. Needs the monitor.
  void Purge();
  // Whether only the caller's own thread and record are left. Needs the
  // monitor.
  bool OnlyCallerLeft();

  std::vector<CThread*> threads_;
  std::list<counted_ptr<MainThreadRecord>> main_records_;
  CMonitor monitor_;
  bool stopping_ = false;
  CCriticalSection stopping_lock_;
};

}  // namespace tamskGameSDK3rd
