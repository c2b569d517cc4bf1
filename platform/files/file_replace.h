// Replacing a file in one step, as the Windows kernel offers it: a rename
// that may replace its target, and the flush of a file to the disk. Writers
// of user data put a new content in a temporary file beside the target,
// flush it and rename it over the target, so that the target is always
// either whole old or whole new.
#pragma once

#include <cstdio>

#include "platform/windef.h"

namespace platform {

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// MoveFileExA of two Windows paths on one file system. Without
// MOVEFILE_REPLACE_EXISTING an existing target makes it fail; with it the
// target is replaced atomically (others see the old or the new file, never
// none). With MOVEFILE_WRITE_THROUGH it returns only once the rename is on
// the disk (the folders are flushed); when that flush fails it answers FALSE
// although the rename was made. Other flags (copying across file systems,
// moves at the next boot) are not offered: they answer FALSE. TRUE on
// success.
BOOL MoveFileExA(const char* existing_name, const char* new_name, DWORD flags);

// FlushFileBuffers of an open stream: its buffer and the system's cache of
// the file are written to the disk. TRUE on success.
BOOL FlushFileBuffers(FILE* stream);

}  // namespace platform
