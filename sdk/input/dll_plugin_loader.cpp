/*
 * Load records the path and maps the library; Release unmaps it, and the destructor calls Release.
 */
#include "sdk/input/dll_plugin_loader.h"

#include "platform/dynamic_library.h"
#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd {

CDllPlugInLoader::~CDllPlugInLoader() { Release(); }

int CDllPlugInLoader::Load(const std::string& path) {
  path_ = path;
  module_ = LoadLibraryA(path.c_str());
  if (module_ == nullptr) {
    CErrorLog::GetInstance().Out("CDllPlugInLoader::Load \"%s\"のロードに失敗", path.c_str());
    return 1;
  }
  return 0;
}

int CDllPlugInLoader::Release() {
  if (module_ == nullptr) return 0;
  // On failure module_ stays set, so a later Release or the destructor tries again.
  if (!FreeLibrary(module_)) return 1;
  module_ = nullptr;
  return 0;
}

}  // namespace tamskGameSDK3rd
