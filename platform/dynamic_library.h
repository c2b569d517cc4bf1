// Loading shared libraries under the Windows module names. A module is named
// by a Windows path (Shift_JIS, backslashes; see file_system.h); only paths
// that map to an absolute host path load, so no library search path is ever
// consulted. "inetmib1.dll" is a built-in module (see snmp.h).
#pragma once

#include "platform/windef.h"

using FARPROC = void (*)();

// The module, or null when the path does not map or the library does not load.
HMODULE LoadLibraryA(LPCSTR file_name);
// The exported symbol, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// TRUE when the module was released.
BOOL FreeLibrary(HMODULE module);
