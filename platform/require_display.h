// A program whose window is its whole interface must not run on unseen when
// no display can be opened.
#pragma once

namespace platform {

// Unless KV_PLATFORM is "headless", tries the display once and keeps the
// answer. When none opens it says so and goes on, so that a check run beside
// it can still stop the program first; RequireDisplay then reads the answer.
void ProbeDisplay();
// Unless KV_PLATFORM is "headless", ends the process with a message and exit
// code 1 when no display could be opened (probing it first when
// ProbeDisplay did not).
void RequireDisplay();

}  // namespace platform
