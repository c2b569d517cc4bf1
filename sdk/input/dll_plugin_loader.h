// One plug-in library: its path, its module and how many loads of it are
// not yet matched by a release.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class CDllPlugInLoader {
 public:
  CDllPlugInLoader() = default;
  CDllPlugInLoader(const CDllPlugInLoader&) = delete;
  CDllPlugInLoader& operator=(const CDllPlugInLoader&) = delete;
  // Frees the module when it is still loaded.
  virtual ~CDllPlugInLoader();

  // Stores the path and loads the module: 0, or 1 (logged) when it does not load.
  virtual int Load(const std::string& path);
  // Frees a loaded module: 0 when freed or nothing was loaded, 1 when freeing failed.
  virtual int Release();
  virtual const std::string& GetName() const { return path_; }
  virtual HMODULE GetHandle() const { return module_; }

  std::int32_t references() const { return references_; }
  void AddReference() { ++references_; }
  // The references left.
  std::int32_t DropReference() { return --references_; }

 private:
  HMODULE module_ = nullptr;
  std::string path_;
  std::int32_t references_ = 1;
};

}  // namespace tamskGameSDK3rd
