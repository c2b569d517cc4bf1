// ShellExecuteA, used only to open web pages in the user's browser. Only the
// "open" verb on an http:// or https:// address of printable, URL-safe ASCII
// is carried out; anything else fails with the interface's own result. The
// desktop back end runs xdg-open with the address as its one argument (never
// through a shell); without a display the call is recorded and told on
// standard error instead.
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;

// Greater than 32 on success; SE_ERR_ACCESSDENIED for a refused verb or
// address, SE_ERR_NOASSOC when no opener could be started or it reported
// that it could not open the address (no browser).
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int show_command);

namespace platform {

// Whether ShellExecuteA would open the address.
bool IsOpenableUrl(const char* url);

// Addresses opened without a display, oldest first.
std::vector<std::string> RecordedShellOpens();
void ForgetShellOpens();

}  // namespace platform
