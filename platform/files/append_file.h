// Opening a file of a Windows path for appending, without following a
// symbolic link at its last name: a report written into a shared or
// predictable place can never be redirected into another file.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// Binary append (created with mode 0600 when missing); null when the path
// does not map, names a symbolic link or cannot be opened.
FILE* OpenForAppend(std::string_view windows_path);

}  // namespace platform
