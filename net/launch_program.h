// Starting another program, such as a downloaded installer.
#pragma once

#include <string>

namespace net {

// Starts folder\program with the arguments and lets it run on its own. The
// program's path (the folder's, or the name's without a folder) must be
// absolute, "X:\...": no search path or current folder is consulted. The
// program is passed as one argument whatever characters it holds; the
// arguments are split by the C run-time's quoting rules. 0 when the program
// could not be started, non-zero otherwise.
int LaunchProgram(const std::string& folder, const std::string& program, const std::string& arguments);

}  // namespace net
