// Named kernel objects that processes share: file mappings backed by
// memory, and (through CreateEventA with a name, and OpenEventA) events.
//
// A named object lives in POSIX shared memory, owner-only (mode 0600). The
// creating call makes it exclusively: a leftover of an earlier process of the
// same user (one that crashed) is replaced, and an object of another user
// under that name makes the call fail. Opening accepts only an object of the
// same user with no access for others. The name disappears when the
// creator's handle is closed; handles and views that others hold stay valid.
//
// Named events saturate at one signal and never wedge: a process killed
// anywhere, even inside SetEvent, leaves them usable.
#pragma once

#include <cstddef>

#include "platform/kernel_objects.h"
#include "platform/windef.h"

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~static_cast<std::uintptr_t>(0));

constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

// A named mapping of `size_low` bytes (the high part must be 0) backed by
// memory: `file` must be INVALID_HANDLE_VALUE, `protect` PAGE_READWRITE.
// Null on failure, an unnamed mapping included.
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD size_high, DWORD size_low,
                          const char* name);
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, const char* name);
// Maps `bytes` from the offset (0 for all that follows it), read and write.
// Null on failure.
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, size_t bytes);
BOOL UnmapViewOfFile(const void* view);

// Opens the named event that another process created; null when there is
// none this process may use.
HANDLE OpenEventA(DWORD access, BOOL inherit, const char* name);
