// Opening a web page in the user's browser.
#pragma once

namespace net {

// Asks the shell to open the address; nothing happens when it refuses (an
// address that is not http or https, or no browser).
void ShellOpen(const char* address);

}  // namespace net
