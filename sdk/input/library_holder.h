// A loaded module, freed when the holder goes.
#pragma once

#include "platform/dynamic_library.h"

namespace tamskGameSDK3rd {

class CLibraryHolder {
 public:
  CLibraryHolder() = default;
  CLibraryHolder(const CLibraryHolder&) = delete;
  CLibraryHolder& operator=(const CLibraryHolder&) = delete;
  ~CLibraryHolder() { Reset(nullptr); }

  // Takes the module, freeing the one held before.
  void Reset(HMODULE module) {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = module;
  }
  HMODULE Get() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace tamskGameSDK3rd
