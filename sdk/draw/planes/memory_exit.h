// The end of the game when a surface cannot be made: a system-modal message
// box asking the user to free memory, then exit code 1 with nothing released
// or saved. Tests replace the hook to see the exit without ending.
#pragma once

namespace tamskGameSDK3rd::Draw {

// The long text that the box shows.
extern const char* const kOutOfMemoryText;

using MemoryExitHook = void (*)();

// Installs `hook` (null: the message box and exit) and answers the old one.
MemoryExitHook SetMemoryExitHook(MemoryExitHook hook);

// Runs the hook; when a replaced hook returns, the process ends all the same.
[[noreturn]] void ExitForLackOfMemory();

}  // namespace tamskGameSDK3rd::Draw
