// The SDK current directory is the game's data folder and its whole world:
// a file named below it, loose or a packed archive, that leads out of it
// through a symbolic link is not read, so that a link left in the data
// folder never shows the game a file from elsewhere.
#pragma once

#include <string>

namespace tamskGameSDK3rd {

// Whether the full path lies below the data folder `top` (a full path
// ending in a separator) by name, but its symbolic links, followed, lead
// out of it: such a file is not read.
bool LeadsOutOfDataFolder(const std::string& full_path, const std::string& top);

}  // namespace tamskGameSDK3rd
