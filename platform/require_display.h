// A program whose window is its whole interface must not run on unseen when
// no display can be opened.
#pragma once

namespace platform {

// Unless KV_PLATFORM is "headless", ends the process with a message and exit
// code 1 when no display could be opened.
void RequireDisplay();

}  // namespace platform
