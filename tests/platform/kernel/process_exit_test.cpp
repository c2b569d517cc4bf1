/*
 * Tests the exit hook around ExitProcess: a hook gets the exit code and may throw
 * ProcessExitUnwind instead of ending the process, and without one the process exits with the
 * code.
 */
#include <gtest/gtest.h>

#include "platform/process_exit.h"

namespace platform {
namespace {

TEST(ProcessExit, HookSeesTheCodeAndMayUnwindInsteadOfEnding) {
  const ProcessExitHook previous = SetProcessExitHook([](UINT code) { throw ProcessExitUnwind{code}; });
  try {
    ExitProcess(5);
  } catch (const ProcessExitUnwind& exit) {
    EXPECT_EQ(exit.exit_code, 5u);
  }
  // Puts the previous hook back so the hookless test that follows sees the process really end.
  SetProcessExitHook(previous);
}

TEST(ProcessExit, WithoutAHookTheProcessEndsWithTheCode) {
  EXPECT_EXIT(ExitProcess(7), ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace platform
