/*
 * Keeps the name-to-creater registry and the loaded plug-ins under one lock. LoadPlugIn maps a
 * library from the executable's folder and calls its entry with loading_ set, so each Register
 * made during that call is tied to the plug-in. ReleasePlugIn counts loads down and, on the last
 * one, drops that plug-in's entries and moves its loader to retired_. Modules are unmapped only at
 * destruction, after the entries.
 */
#include "sdk/input/object_creater.h"

#include <algorithm>
#include <cstring>

#include "platform/dynamic_library.h"
#include "sdk/core/error_log.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/file/file_path.h"

namespace tamskGameSDK3rd {
namespace {

// The executable's folder, with its trailing separator.
std::string ExecutableFolder() {
  std::string folder = GetModulePath();
  ToParentPath(folder);
  return folder;
}

bool IsInExecutableFolder(const std::string& full_path) {
  const std::string folder = ExecutableFolder();
  // A prefix match on the folder that must also be strictly longer, so the folder itself is not
  // accepted.
  return full_path.size() > folder.size() && full_path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

CObjectCreater::~CObjectCreater() {
  // The creaters' code lives in the plug-ins: destroy them before any module goes.
  entries_.clear();
  plugIns_.clear();
  retired_.clear();
}

void* CObjectCreater::Create(const char* class_name) {
  CScopedLock guard(&lock_);
  for (const counted_ptr<CreaterEntry>& entry : entries_) {
    // The first match wins, so a later registration under the same name is never used.
    if (entry->className == class_name) return entry->creater->Create();
  }
  return nullptr;
}

void CObjectCreater::Register(const char* class_name, ICreater* creater) {
  // loading_ is null outside a plug-in's initializer, so the program's own classes have no owner.
  entries_.push_back(counted_ptr<CreaterEntry>(
      new CreaterEntry{loading_, class_name, std::unique_ptr<ICreater>(creater)}, true));
}

std::vector<counted_ptr<CDllPlugInLoader>>::iterator CObjectCreater::FindPlugIn(
    const std::string& full_path) {
  return std::find_if(plugIns_.begin(), plugIns_.end(),
                      [&](const counted_ptr<CDllPlugInLoader>& plugIn) {
                        return plugIn->GetName() == full_path;
                      });
}

int CObjectCreater::LoadPlugIn(const char* file_name) {
  const std::string full_path = MakeFullPath(file_name);
  CScopedLock guard(&lock_);
  // A repeat load of the same full path only adds a reference; the initializer is not run again.
  if (auto loaded = FindPlugIn(full_path); loaded != plugIns_.end()) {
    (*loaded)->AddReference();
    return 0;
  }
  // A library runs its code on load: only the program's own folder is trusted.
  if (!IsInExecutableFolder(full_path)) {
    CErrorLog::GetInstance().Out("CObjectCreater::LoadPlugIn \"%s\"は実行ファイルのフォルダの外",
                                 full_path.c_str());
    return 1;
  }
  counted_ptr<CDllPlugInLoader> loader(new CDllPlugInLoader, true);
  if (loader->Load(full_path) != 0) return 1;
  auto initializer =
      reinterpret_cast<PlugInInitializer>(GetProcAddress(loader->GetHandle(), kPlugInEntryName));
  if (initializer == nullptr) return 1;  // the loader frees the module
  loading_ = loader.Get();
  initializer(this);
  loading_ = nullptr;
  // Added only after the initializer returns, so any plug-in that FindPlugIn finds has been
  // initialised.
  plugIns_.push_back(loader);
  return 0;
}

int CObjectCreater::ReleasePlugIn(const char* file_name) {
  const std::string full_path = MakeFullPath(file_name);
  CScopedLock guard(&lock_);
  auto found = FindPlugIn(full_path);
  if (found == plugIns_.end()) {
    CErrorLog::GetInstance().Out("CObjectCreater::ReleasePlugIn 登録されていないPlugInの削除");
    return 1;
  }
  if ((*found)->DropReference() > 0) return 0;
  const CDllPlugInLoader* owner = found->Get();
  std::erase_if(entries_,
                [&](const counted_ptr<CreaterEntry>& entry) { return entry->owner == owner; });
  // Copied to retired_ before the erase so the loader, and its mapped module, outlive its removal.
  retired_.push_back(*found);
  plugIns_.erase(found);
  return 0;
}

}  // namespace tamskGameSDK3rd
