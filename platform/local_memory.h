// Local memory handles, as image plug-ins hand back their pictures. A
// handle is a block of the C allocator (malloc), so a plug-in built for this
// system makes one with malloc and the caller frees it with LocalFree.
#pragma once

#include <cstddef>

#include "platform/windef.h"

using HLOCAL = void*;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;

// A block of `bytes` bytes (zeroed with LMEM_ZEROINIT), or null.
HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
// The block's memory; null for a null handle.
LPVOID LocalLock(HLOCAL memory);
BOOL LocalUnlock(HLOCAL memory);
// Frees the block: null on success, as the interface answers.
HLOCAL LocalFree(HLOCAL memory);
