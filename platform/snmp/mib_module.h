// The built-in stand-in for "inetmib1.dll", reached only through
// LoadLibraryA, GetProcAddress and FreeLibrary.
#pragma once

#include "platform/dynamic_library.h"

namespace platform::snmp {

bool IsMibModuleName(const char* file_name);
HMODULE MibModule();
// The module's export of that name, or null.
FARPROC MibModuleExport(const char* name);

}  // namespace platform::snmp
