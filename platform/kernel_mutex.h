// Named mutexes, which the program uses only as its guard against a second
// running copy. A name is a lock file in the per-user runtime folder, held
// with flock while its handle is open: a second holder, in this process or
// another, learns that the mutex already existed from GetLastError.
#pragma once

#include "platform/windef.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;

// A handle to the named mutex; the last error is ERROR_ALREADY_EXISTS when
// another handle holds the name. Only named, not initially owned mutexes
// exist here: a null name or initial ownership answers null with
// ERROR_INVALID_NAME, as does a name holding a slash or backslash. Null with
// ERROR_ACCESS_DENIED when the lock file cannot be opened. CloseHandle lets
// the name go.
HANDLE CreateMutexA(void* security, BOOL initial_owner, const char* name);

// The error of the calling thread's last failed or noting call.
DWORD GetLastError();
void SetLastError(DWORD error);
