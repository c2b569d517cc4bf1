// Inside the platform layer only: starting the desktop's opener for an
// address and reading its answer.
#pragma once

#include <string>

namespace platform::detail {

// How long RunOpener waits for the opener's answer: it ends at once when it
// finds no browser, but may stay for as long as a browser it started runs.
inline constexpr int kOpenerAnswerWaitMs = 3000;

// Runs `program` (found on PATH) with the address as its only argument,
// never through a shell, and waits up to `wait_ms` milliseconds for it to
// end. False when it cannot be started or ends with a failure within that
// time; true when it ends with success or still runs then, and a thread of
// its own reaps it.
bool RunOpener(const char* program, const std::string& url, int wait_ms);

}  // namespace platform::detail
