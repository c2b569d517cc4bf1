// The registry of classes that can be made by name, and the owner of the
// plug-in libraries that add such classes. A plug-in exports
// TamskDllInitializer (see kPlugInEntryName), which is called with the
// registry while the plug-in loads and registers its classes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/singleton.h"
#include "sdk/input/dll_plugin_loader.h"

namespace tamskGameSDK3rd {

// Makes instances of one class.
class ICreater {
 public:
  virtual void* Create() = 0;
  virtual ~ICreater() = default;
};

class IObjectCreater {
 public:
  virtual void* Create(const std::string& class_name) = 0;
  virtual void* Create(const char* class_name) = 0;
  // Takes ownership of the creater.
  virtual void Register(const std::string& class_name, ICreater* creater) = 0;
  virtual void Register(const char* class_name, ICreater* creater) = 0;
  virtual int LoadPlugIn(const std::string& file_name) = 0;
  virtual int LoadPlugIn(const char* file_name) = 0;
  virtual int ReleasePlugIn(const std::string& file_name) = 0;
  virtual int ReleasePlugIn(const char* file_name) = 0;
  // Memory a plug-in hands to the host or takes back from it.
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Free(void* memory) = 0;
  virtual ~IObjectCreater() = default;
};

// The plug-in entry: extern "C" void TamskDllInitializer(IObjectCreater*).
using PlugInInitializer = void (*)(IObjectCreater*);
inline constexpr const char* kPlugInEntryName = "TamskDllInitializer";

// One registered class. The owner is the plug-in that was loading when the
// class was registered, null for classes registered by the program itself.
struct CreaterEntry {
  CDllPlugInLoader* owner = nullptr;
  std::string className;
  std::unique_ptr<ICreater> creater;
};

class CObjectCreater : public IObjectCreater {
 public:
  static CObjectCreater* GetInstance() {
    return Singleton<CObjectCreater, CreationLock::ObjectCreater>::GetInstance();
  }

  CObjectCreater() = default;
  CObjectCreater(const CObjectCreater&) = delete;
  CObjectCreater& operator=(const CObjectCreater&) = delete;
  ~CObjectCreater() override;

  // A new object of the first class registered under exactly this name; null
  // when there is none.
  void* Create(const std::string& class_name) override { return Create(class_name.c_str()); }
  void* Create(const char* class_name) override;
  void Register(const std::string& class_name, ICreater* creater) override {
    Register(class_name.c_str(), creater);
  }
  void Register(const char* class_name, ICreater* creater) override;
  // Loads the plug-in once, counting further loads of the same full path. Only
  // files in the executable's folder (or below it) are loaded. 0 when the
  // plug-in is loaded and initialised, 1 otherwise.
  int LoadPlugIn(const std::string& file_name) override { return LoadPlugIn(file_name.c_str()); }
  int LoadPlugIn(const char* file_name) override;
  // Drops one load; the last one removes the plug-in's classes. Its module
  // stays mapped until this registry is destroyed, since objects it made may
  // still be alive. 0, or 1 (logged) for a plug-in that is not loaded.
  int ReleasePlugIn(const std::string& file_name) override {
    return ReleasePlugIn(file_name.c_str());
  }
  int ReleasePlugIn(const char* file_name) override;
  void* Allocate(std::size_t bytes) override { return new std::byte[bytes]; }
  void Free(void* memory) override { delete[] static_cast<std::byte*>(memory); }

 private:
  std::vector<counted_ptr<CDllPlugInLoader>>::iterator FindPlugIn(const std::string& full_path);

  std::vector<counted_ptr<CDllPlugInLoader>> plugIns_;
  std::vector<counted_ptr<CreaterEntry>> entries_;
  // Released plug-ins whose modules stay mapped until destruction.
  std::vector<counted_ptr<CDllPlugInLoader>> retired_;
  CCriticalSection lock_;
  CDllPlugInLoader* loading_ = nullptr;
};

}  // namespace tamskGameSDK3rd
