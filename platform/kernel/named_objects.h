// Inside the platform layer only: the named event that CreateEventA makes
// when given a name.
#pragma once

#include "platform/windef.h"

namespace platform {

HANDLE CreateNamedEvent(void* security, BOOL manual_reset, BOOL initial_state, const char* name);

}  // namespace platform
