/*
 * Starts threads on pthreads behind a _beginthreadex interface and enters each in the kernel
 * object table as a Thread object, so its handle can be waited for and closed like other handles.
 * _beginthreadex takes an id, then hands the entry, argument, id and shared Thread object to
 * RunThread on the heap. RunThread runs the entry, then marks the object under the table's mutex.
 * SystemThreadStarter offers the same path through IThreadStarter.
 */
#include "platform/kernel_threads.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <memory>

#include "platform/kernel/kernel_object_table.h"

namespace kernel = platform::kernel;

namespace {

// Crosses into the new thread through pthread_create's one pointer. RunThread owns and frees it; a
// start that fails frees it in _beginthreadex.
struct StartArguments {
  platform::ThreadEntry entry;
  void* argument;
  DWORD id;
  // Keeps the object alive for the thread, also after its handle is closed.
  std::shared_ptr<kernel::Thread> thread;
};

void* RunThread(void* raw) {
  // Taking ownership first frees the arguments on every way out of the thread.
  std::unique_ptr<StartArguments> start(static_cast<StartArguments*>(raw));
  platform::AdoptThreadId(start->id);
  start->entry(start->argument);
  {
    std::lock_guard lock(kernel::Mutex());
    // Set together under the mutex: signalled ends waits on the handle, and finished lets
    // CloseHandle join instead of detach. The entry's return value is dropped.
    start->thread->signalled = true;
    start->thread->finished = true;
    kernel::Changed().notify_all();
  }
  return nullptr;
}

// A requested stack size made acceptable to pthreads: at least the minimum,
// in whole pages.
std::size_t StackSize(unsigned requested) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::size_t size = requested < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : requested;
  // With 4096-byte pages, a request of 70000 that is above the minimum rounds up to 18 pages,
  // 73728 bytes.
  return (size + page - 1) / page * page;
}

class SystemStarter : public platform::IThreadStarter {
 public:
  HANDLE StartThread(unsigned stack_size, platform::ThreadEntry entry, void* argument, DWORD* thread_id) override {
    // Stays 0 when the start fails, so the caller then reads id 0.
    unsigned id = 0;
    const std::uintptr_t handle = _beginthreadex(nullptr, stack_size, entry, argument, 0, &id);
    if (thread_id != nullptr) {
      *thread_id = id;
    }
    return reinterpret_cast<HANDLE>(handle);
  }
};

}  // namespace

std::uintptr_t _beginthreadex(void* /*security*/, unsigned stack_size, unsigned (*entry)(void* argument),
                              void* argument, unsigned init_flag, unsigned* thread_id) {
  // A suspended start is not offered; 0 is the failure answer.
  if (entry == nullptr || init_flag != 0) {
    return 0;
  }
  // Taken before the thread exists, so the caller and the new thread see the same id.
  const DWORD id = platform::AllocateThreadId();
  auto thread = std::make_shared<kernel::Thread>();
  auto* start = new StartArguments{entry, argument, id, thread};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  HANDLE handle = nullptr;
  // Size 0 keeps the pthreads default; a size the attributes refuse fails the start.
  if (stack_size == 0 || pthread_attr_setstacksize(&attributes, StackSize(stack_size)) == 0) {
    // The table's lock keeps the new thread from finishing before its
    // object is in the table.
    std::lock_guard lock(kernel::Mutex());
    if (pthread_create(&thread->thread, &attributes, &RunThread, start) == 0) {
      handle = kernel::Insert(std::move(thread));
    }
  }
  pthread_attr_destroy(&attributes);
  if (handle == nullptr) {
    delete start;
    return 0;
  }
  if (thread_id != nullptr) {
    *thread_id = id;
  }
  return reinterpret_cast<std::uintptr_t>(handle);
}

namespace platform {

// One starter for the whole process.
IThreadStarter& SystemThreadStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
