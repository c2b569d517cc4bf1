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
// What a box answers when it is left without a choice (Esc, closed by the
// desktop, failed to show, or ended with the program): the choice that does
// nothing further, IDCANCEL where there is a Cancel button, IDNO for Yes/No,
// IDABORT for Abort/Retry/Ignore, IDOK for a lone OK.
int EscapeMessageBoxAnswer(UINT type);

}  // namespace platform
