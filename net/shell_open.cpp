/*
 * Hands the address to the shell's "open" verb and ignores the result.
 */
#include "net/shell_open.h"

#include "platform/shellapi.h"
#include "platform/user32.h"

namespace net {

void ShellOpen(const char* address) { ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL); }

}  // namespace net
