/*
 * Keeps the error mode and an optional exit hook in atomics. ExitProcess runs the hook, flushes
 * every C stream, then ends the process without static destructors or atexit handlers.
 */
#include "platform/process_exit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<UINT> error_mode{0};
std::atomic<platform::ProcessExitHook> exit_hook{nullptr};

}  // namespace

UINT SetErrorMode(UINT mode) { return error_mode.exchange(mode); }

void ExitProcess(UINT exit_code) {
  if (platform::ProcessExitHook hook = exit_hook.load()) hook(exit_code);
  std::fflush(nullptr);
  std::_Exit(static_cast<int>(exit_code));
}

namespace platform {

ProcessExitHook SetProcessExitHook(ProcessExitHook hook) { return exit_hook.exchange(hook); }

}  // namespace platform
