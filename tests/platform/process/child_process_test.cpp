#include "platform/processes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/clock.h"
#include "tests/platform/child_start_state.h"
#include "tests/platform/inet/kept_connection.h"
#include "tests/platform/process/child_census.h"
#include "tests/platform/runtime_folder_fixture.h"

namespace {

HANDLE StartChild(const char* program, std::string command_line) {
  PROCESS_INFORMATION information{};
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(program, command_line.data(), nullptr, nullptr, FALSE, HIGH_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &information)) {
    return nullptr;
  }
  EXPECT_EQ(information.hThread, nullptr);
  EXPECT_NE(information.dwProcessId, 0u);
  return information.hProcess;
}

// Starts the script at `script` as a child, by its Windows path, and waits
// for its end.
void RunScriptChild(const std::filesystem::path& script) {
  std::string windows_path = "Z:" + script.string();
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  const HANDLE child = StartChild(windows_path.c_str(), "child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(WaitForSingleObject(child, 60000), WAIT_OBJECT_0);
  CloseHandle(child);
}

TEST(ChildProcessTest, AProcessIsWaitedForWithATimeOutAndReportsItsExitCode) {
  const HANDLE quick = StartChild("Z:\\bin\\sh", "sh -c \"exit 3\"");
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(WaitForSingleObject(quick, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(quick, &code));
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(WaitForSingleObject(quick, 0), WAIT_OBJECT_0);  // stays signalled
  CloseHandle(quick);

  const HANDLE slow = StartChild("Z:\\bin\\sleep", "sleep 30");
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(WaitForSingleObject(slow, 50), WAIT_TIMEOUT);
  EXPECT_TRUE(GetExitCodeProcess(slow, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(slow, 0));
  EXPECT_EQ(WaitForSingleObject(slow, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(slow, &code));
  EXPECT_EQ(code, 128u + 9u);
  CloseHandle(slow);
}

TEST(ChildProcessTest, OnlyAnAbsoluteProgramStarts) {
  EXPECT_EQ(StartChild(nullptr, "sleep 1"), nullptr);  // no search path
  EXPECT_EQ(StartChild("Z:\\nonexistent\\program", "program"), nullptr);
  const HANDLE named = StartChild(nullptr, "Z:\\bin\\true");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(WaitForSingleObject(named, 5000), WAIT_OBJECT_0);
  CloseHandle(named);
}

TEST(ChildProcessTest, AHandleClosedWhileTheChildRunsStillGetsItReaped) {
  // An earlier test's child (a browser left to run) may still be there.
  const std::set<std::string> earlier = platform_test::ChildProcesses();
  const HANDLE child = StartChild("Z:\\bin\\sleep", "sleep 0.05");
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(CloseHandle(child));
  // No zombie stays behind once it has ended.
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    Sleep(10);
    const std::set<std::string> now = platform_test::ChildProcesses();
    gone = std::includes(earlier.begin(), earlier.end(), now.begin(), now.end());
  }
  EXPECT_TRUE(gone);
}

// A program the game starts (the local proxy) must end on the session's
// SIGTERM and on Ctrl+C, whatever the game blocks or ignores.
TEST(ChildProcessTest, AChildStartsWithNothingBlockedAndNoSignalIgnored) {
  const platform::ScopedRuntimeFolder folder;
  const std::filesystem::path script = folder.Root() / "child";
  const std::filesystem::path report = folder.Root() / "signals";
  platform::test_support::SignalReportScript(script, report);
  {
    const platform::test_support::SignalsAsTheGameHolds game;
    RunScriptChild(script);
  }
  const auto reported = platform::test_support::ReadReport(report);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->blocked, 0u);
  EXPECT_EQ(reported->ignored & platform::test_support::kHeldByTheGame, 0u) << std::hex << reported->ignored;
}

// A program the game starts (the local proxy, a program the server names)
// may outlive the game: it must not hold the game's connection to its
// server open, nor any other descriptor of the game's.
TEST(ChildProcessTest, AChildStartsWithOnlyTheStandardDescriptors) {
  const platform::ScopedRuntimeFolder folder;
  inet_test::KeptConnection kept;
  ASSERT_TRUE(kept.Answered());
  const std::filesystem::path report = folder.Root() / "descriptors";
  platform::test_support::DescriptorReportScript(folder.Root() / "child", report);
  RunScriptChild(folder.Root() / "child");
  EXPECT_TRUE(kept.StillKept());
  const auto inherited = platform::test_support::InheritedDescriptors(report);
  ASSERT_TRUE(inherited.has_value());
  EXPECT_THAT(*inherited, ::testing::IsEmpty());
}

}  // namespace
