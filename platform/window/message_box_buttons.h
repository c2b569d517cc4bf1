// The buttons of a message box, by the MB_ type bits, shared by the back
// ends.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace platform {

struct MessageBoxButton {
  int id;             // IDOK, IDCANCEL, ...
  const char* label;  // UTF-8
};

std::vector<MessageBoxButton> MessageBoxButtons(UINT type);
// The button that Enter chooses: MB_DEFBUTTON1..3, the first when out of range.
int DefaultMessageBoxAnswer(UINT type);

}  // namespace platform
