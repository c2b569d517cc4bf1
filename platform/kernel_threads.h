// Starting threads under the C run-time's name, and the small interface
// through which the SDK starts them, so that a test can make a start fail.
#pragma once

#include <cstdint>

#include "platform/kernel_objects.h"
#include "platform/kernel_sync.h"

// Starts entry(argument) on a new thread with the given stack size (0: the
// system default). The thread's id is known before it runs: it is stored in
// *thread_id (when not null) and is what GetCurrentThreadId answers inside
// the thread. Returns the thread's joinable handle, a value for
// WaitForSingleObject and CloseHandle, or 0 when no thread could be
// started. init_flag must be 0 (suspended threads are not supported).
std::uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned (*entry)(void* argument),
                              void* argument, unsigned init_flag, unsigned* thread_id);

namespace platform {

using ThreadEntry = unsigned (*)(void* argument);

// Where SDK thread objects get their threads from.
class IThreadStarter {
 public:
  virtual ~IThreadStarter() = default;
  // As _beginthreadex; null when the thread could not be started.
  virtual HANDLE StartThread(unsigned stack_size, ThreadEntry entry, void* argument, DWORD* thread_id) = 0;
};

// Starts real threads through _beginthreadex.
IThreadStarter& SystemThreadStarter();

}  // namespace platform
