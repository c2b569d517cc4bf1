/*
 * Keeps the folder walks of path lookups, per thread, while a KeptFolderWalks scope lives, and
 * drops them when any thread reports a folder change. One shared counter of changes is compared
 * with the count saved when the walks were kept. FindKeptWalk clears the walks on a mismatch, and
 * KeepWalk refuses to store one, so a walk begun before a change is never kept.
 */
#include "platform/files/kept_folder_walks.h"

#include <atomic>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

std::atomic<std::uint64_t> folder_changes{0};

struct KeptWalks {
  std::uint64_t changes = 0;  // folder_changes when the walks were made
  std::unordered_map<std::string, FolderWalk> walks;
};

// Only the outermost scope on the thread creates and deletes this. Null means nothing is kept, and
// nested scopes see it set and leave it alone.
thread_local KeptWalks* kept = nullptr;

}  // namespace

KeptFolderWalks::KeptFolderWalks() : outermost_(kept == nullptr) {
  if (outermost_) kept = new KeptWalks{folder_changes.load(), {}};
}

KeptFolderWalks::~KeptFolderWalks() {
  if (!outermost_) return;
  delete kept;
  kept = nullptr;
}

bool KeepingFolderWalks() { return kept != nullptr; }

const FolderWalk* FindKeptWalk(const std::string& key) {
  if (kept == nullptr) return nullptr;
  const std::uint64_t changes = folder_changes.load();
  // Any change since these walks were kept, made on any thread, spoils all of them. Saving the new
  // count lets fresh walks be kept again.
  if (changes != kept->changes) {
    kept->walks.clear();
    kept->changes = changes;
    return nullptr;
  }
  const auto found = kept->walks.find(key);
  return found != kept->walks.end() ? &found->second : nullptr;
}

void KeepWalk(const std::string& key, const FolderWalk& walk) {
  // A change since FindKeptWalk may have come after the walk saw the folders.
  if (kept != nullptr && folder_changes.load() == kept->changes) kept->walks.insert_or_assign(key, walk);
}

void NoteFolderChange() { folder_changes.fetch_add(1); }

}  // namespace platform
