// Kernel synchronisation the SDK is written against: critical sections and
// thread ids, under their Windows names.
#pragma once

#include <mutex>
#include <optional>

#include "platform/windef.h"

// A recursive lock. Initialize before first use and Delete after last use,
// as with the Windows object; the owner may enter it again while holding it.
struct CRITICAL_SECTION {
  std::optional<std::recursive_mutex> mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

namespace platform {

namespace detail {
DWORD NextThreadId();
// 0 until the thread first asks for its id.
inline thread_local DWORD current_thread_id = 0;
}  // namespace detail

// Takes the next id from the same sequence without giving it to a thread, so
// that a thread's creator can learn the id before the thread runs; the new
// thread adopts it with AdoptThreadId before anything else asks for its id.
inline DWORD AllocateThreadId() {
  return detail::NextThreadId();
}
inline void AdoptThreadId(DWORD id) {
  detail::current_thread_id = id;
}

}  // namespace platform

// The calling thread's id. Ids start at 1, are never reused within the
// process and are never 0xFFFFFFFF, which callers use for "no thread". (The
// kernel's own thread ids are reused as soon as a thread ends, so a stale id
// could name a new thread.) Inline: every lock operation asks for it.
inline DWORD GetCurrentThreadId() {
  if (platform::detail::current_thread_id == 0) {
    platform::detail::current_thread_id = platform::detail::NextThreadId();
  }
  return platform::detail::current_thread_id;
}
