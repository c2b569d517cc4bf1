// Kernel objects the SDK waits on: events and threads behind handles, the
// waits with time-outs, and CloseHandle, under their Windows names and
// results.
//
// A handle is a number from a process-wide table and is never reused, so a
// wait on a handle that was closed fails (WAIT_FAILED) instead of touching
// freed memory.
#pragma once

#include "platform/windef.h"

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
constexpr DWORD WAIT_ABANDONED = 0x00000080u;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// An event. An auto-reset event is consumed by the one wait that it ends; a
// manual-reset event stays signalled until ResetEvent. A named event is
// shared with other processes of the same user (platform/named_objects.h);
// it waits alone, never among several objects.
HANDLE CreateEventA(void* security, BOOL manual_reset, BOOL initial_state, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits until the object is signalled or the time (milliseconds, INFINITE
// for no limit) runs out. A thread handle is signalled once its entry
// function has returned. WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for an
// unknown handle.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);

// Waits until any of the objects is signalled. When several are, the first
// in the given order wins, and only that one is consumed. Answers
// WAIT_OBJECT_0 + its index, WAIT_TIMEOUT, or WAIT_FAILED (an unknown
// handle, no handles, more than MAXIMUM_WAIT_OBJECTS, or wait_all set,
// which nothing here needs).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all, DWORD milliseconds);

// Releases the handle. Closing a thread's handle never ends the thread: a
// thread that has finished is joined, a running one is detached and cleans
// up after itself. FALSE for an unknown handle.
BOOL CloseHandle(HANDLE object);
