// Inside the platform layer only: the objects behind kernel handles and the
// table that maps handles to them.
//
// One process-wide mutex guards every object's state and one condition
// variable announces every change. The SDK has a handful of threads, so
// waking them all on each change costs nothing worth a finer scheme, and a
// wait for several objects needs no per-object bookkeeping.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/kernel_objects.h"

namespace platform::kernel {

struct Object {
  virtual ~Object() = default;

  // Objects whose state lives outside this table (named events that other
  // processes share, child processes, file mappings) wait and are set by
  // themselves, alone: a wait for several objects cannot include them.
  virtual bool IsExternal() const { return false; }
  virtual DWORD WaitExternal(DWORD /*milliseconds*/) { return WAIT_FAILED; }
  virtual BOOL SetExternal(bool /*signalled*/) { return 0; }

  bool signalled = false;
  // A wait that ends on this object clears its signal.
  bool auto_reset = false;
};

struct Thread : Object {
  pthread_t thread{};
  // Set by the thread itself once its entry function has returned.
  bool finished = false;
};

std::mutex& Mutex();
std::condition_variable& Changed();

// Enters the object in the table and returns its new handle.
HANDLE Insert(std::shared_ptr<Object> object);
// The object of a handle, null when unknown; takes the mutex itself.
std::shared_ptr<Object> Lookup(HANDLE handle);
// Removes the handle from the table; null for an unknown handle.
std::shared_ptr<Object> Remove(HANDLE handle);

}  // namespace platform::kernel
