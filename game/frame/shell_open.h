// Opening a web page in the user's browser.
#pragma once

namespace app {

// Asks the shell to open the address. False when it refuses: an address
// that is not http or https, or no program to open it with.
bool ShellOpen(const char* address);

}  // namespace app
