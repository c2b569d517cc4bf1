// Ending the process, and the error mode the program sets at start. Tests
// replace the exit with a hook that throws ProcessExitUnwind, so that an
// exit in the code under test becomes an exception they can catch.
#pragma once

#include "platform/windef.h"

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;

// Nothing to set on Linux: no error boxes exist. Answers the previous mode.
UINT SetErrorMode(UINT mode);

// Runs the installed hook, then ends the process at once with the code:
// buffered C streams are flushed, no exit handler or static destructor runs
// (other threads may still be inside the objects they would destroy).
[[noreturn]] void ExitProcess(UINT exit_code);

namespace platform {

// What a test's exit hook throws to unwind instead of ending. The game's
// exception guards let it pass, so that it reaches the test.
struct ProcessExitUnwind {
  UINT exit_code;
};

using ProcessExitHook = void (*)(UINT exit_code);

// Installs `hook` (null: none) and answers the previous one.
ProcessExitHook SetProcessExitHook(ProcessExitHook hook);

}  // namespace platform
