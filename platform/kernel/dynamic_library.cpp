/*
 * Maps the Win32 library calls onto dlopen, dlsym and dlclose, with the MIB module name served by
 * a built-in module instead.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/snmp/mib_module.h"

HMODULE LoadLibraryA(LPCSTR file_name) {
  if (file_name == nullptr) return nullptr;
  if (platform::snmp::IsMibModuleName(file_name)) return platform::snmp::MibModule();
  const std::string host_path = platform::ToHostPath(file_name);
  // Only an absolute host path is opened, so dlopen never searches library paths.
  if (host_path.empty() || host_path.front() != '/') return nullptr;
  return static_cast<HMODULE>(dlopen(host_path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (module == nullptr || name == nullptr) return nullptr;
  if (module == platform::snmp::MibModule()) return platform::snmp::MibModuleExport(name);
  return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr) return FALSE;
  // The built-in module is never unloaded.
  if (module == platform::snmp::MibModule()) return TRUE;
  return dlclose(module) == 0 ? TRUE : FALSE;
}
