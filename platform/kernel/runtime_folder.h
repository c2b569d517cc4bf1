// Inside the platform layer only: the per-user folder that holds the
// program's lock file and activation socket.
#pragma once

#include <string>

namespace platform::kernel {

// $XDG_RUNTIME_DIR/korvane_puzzle, else korvane_puzzle in the user's data
// folder (UserDataHome); made with mode 0700 when missing. Empty when no
// home can be found, or the folder cannot be made or is not a folder of
// this user's own (a symbolic link or another owner's folder is refused),
// so a name in it can never be planted by someone else.
std::string RuntimeFolder();

}  // namespace platform::kernel
