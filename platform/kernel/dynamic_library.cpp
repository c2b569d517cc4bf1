#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/files/file_system.h"

HMODULE LoadLibraryA(LPCSTR file_name) {
  if (file_name == nullptr) return nullptr;
  const std::string host_path = platform::ToHostPath(file_name);
  if (host_path.empty() || host_path.front() != '/') return nullptr;
  return static_cast<HMODULE>(dlopen(host_path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr) return FALSE;
  return dlclose(module) == 0 ? TRUE : FALSE;
}
