// Case-insensitive lookups of a name in a folder, over listings kept
// between calls: the game looks for a loose file before each picture it
// reads from its archive, and each such miss would otherwise read a whole
// folder again.
#pragma once

#include <string>

namespace platform {

// The entry of an open folder (a descriptor, O_PATH will do) whose name
// equals `name` but for the case of ASCII letters, the first in the
// folder's own order; an empty string when none does.
//
// A listing is kept for the folder's change time: any entry made, removed
// or renamed in the folder, by the game or by anyone else, moves that time
// on and the folder is read again. A folder that changed within the last
// second is read but its listing not kept, because a change in the same
// tick of the file system's clock can leave the time as it was.
std::string FindInFolderIgnoringCase(int folder, const std::string& name);

}  // namespace platform
