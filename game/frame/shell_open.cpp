#include "game/frame/shell_open.h"

#include <cstdint>

#include "platform/shellapi.h"
#include "platform/user32.h"

namespace app {

bool ShellOpen(const char* address) {
  // The shell answers a value above 32 when it took the address.
  const HINSTANCE result = ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<std::intptr_t>(result) > 32;
}

}  // namespace app
