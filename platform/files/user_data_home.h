// Inside the platform layer only: the user's data folder of the XDG rules,
// under which the program keeps what is the user's own (the drive folders,
// and its lock when there is no runtime folder).
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME when it is an absolute path, else <home>/.local/share, the
// home being $HOME when that is an absolute path, else the user's entry in
// the password database. Empty when no home can be found at all: nothing
// of the user's is then kept anywhere (never in /.local/share at the root).
std::string UserDataHome();

}  // namespace platform
