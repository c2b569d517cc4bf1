// Folder walks kept while a batch of files is read. Looking a file up walks
// down the folders of its path (case-insensitively where a name is missing
// in its exact case), a dozen calls to the system; the game's picture set
// reads hundreds of files from a few folders, most of which do not exist
// (the pictures then come from the archive).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// While one lives, the calling thread walks the folders of each path once
// and keeps where the walk led, for the paths of every later lookup made
// with the same folders. Any change that the game makes to a folder through
// this layer (a file or folder made, removed or renamed, a new current
// folder), on any thread, drops what was kept; changes made by other
// programs while it lives may go unseen until it ends, as if they had been
// made after the batch was read. Scopes may nest; the outermost one keeps.
class KeptFolderWalks {
 public:
  KeptFolderWalks();
  ~KeptFolderWalks();
  KeptFolderWalks(const KeptFolderWalks&) = delete;
  KeptFolderWalks& operator=(const KeptFolderWalks&) = delete;

 private:
  bool outermost_;
};

// For the layer's file services.

// Where a walk down the names of a path ended: the host path of the names
// it took (each in the case it was found in), how many it took, and how many
// of those are folders (one fewer when the last one taken is no folder).
struct FolderWalk {
  std::string path;
  size_t taken = 0;
  size_t folders = 0;
};

// Whether a KeptFolderWalks lives on the calling thread.
bool KeepingFolderWalks();
// The walk that the calling thread keeps under the key, or null (nothing
// kept, or no KeptFolderWalks lives on the thread). Valid until the next
// call of these functions.
const FolderWalk* FindKeptWalk(const std::string& key);
// Keeps the walk under the key when a KeptFolderWalks lives on the calling
// thread and no folder changed since its FindKeptWalk.
void KeepWalk(const std::string& key, const FolderWalk& walk);
// Tells every thread's kept walks that the game has just changed a folder.
void NoteFolderChange();

}  // namespace platform
