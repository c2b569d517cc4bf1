/*
 * The constructor opens the library and Symbol binds names one at a time. A missing library or
 * symbol prints one message and leaves the handle null, so every later Symbol answers null.
 */
#include "platform/kernel/system_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {

SystemLibrary::SystemLibrary(const char* soname, const char* without_it)
    : soname_(soname), without_it_(without_it), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) std::fprintf(stderr, "%s: %s cannot be loaded (%s).\n", without_it_, soname_, dlerror());
}

void* SystemLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "%s: %s has no %s.\n", without_it_, soname_, name);
    // The first missing symbol unloads the library, making it unusable.
    dlclose(handle_);
    handle_ = nullptr;
  }
  return symbol;
}

}  // namespace platform
