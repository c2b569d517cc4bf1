/*
 * Tests net::LaunchProgram against a shell script that records its arguments in a per-process
 * temporary folder, and tests net::UpdateDialogProc under the headless video backend. Each launch
 * case runs the script and then reads and deletes args.txt, so one case never sees another's
 * output. The launch test ends by waiting for the child census to reach zero. The dialog test
 * swaps the process-exit hook for one that throws, so the cancel path can be watched without
 * ending the test binary, and puts the previous hook back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/launch_program.h"
#include "net/update_dialog.h"
#include "platform/clock.h"
#include "platform/process_exit.h"
#include "tests/platform/headless_backends.h"
#include "tests/platform/process/child_census.h"

namespace {

// A folder with a program that writes its arguments, one per line in
// brackets, into args.txt beside it.
class LaunchProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test binaries from sharing a folder.
    folder_ = std::filesystem::temp_directory_path() / ("launch_program_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "record.sh") << "#!/bin/sh\n"
                                            "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.part\"\n"
                                            "mv \"${0%/*}/args.part\" \"${0%/*}/args.txt\"\n";
    // owner_all makes the script executable, so it can be started directly through its #! line.
    std::filesystem::permissions(folder_ / "record.sh", std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string WindowsFolder() const {
    // Gives the Windows view of the host path: /tmp/launch_program_42 becomes
    // Z:\tmp\launch_program_42.
    std::string path = "Z:" + folder_.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  // The recorded arguments, once the program has written them (at most 5 s).
  std::string RecordedArguments() const {
    const auto file = folder_ / "args.txt";
    // 500 polls of 10 ms make the 5 s limit; if the file never appears, the read below yields an
    // empty string.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
      Sleep(10);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Removing the file lets the next case's wait see only its own output.
    std::filesystem::remove(file);
    return text.str();
  }

  std::filesystem::path folder_;
};

TEST_F(LaunchProgramTest, PassesTheArgumentsAsTheRunTimeSplitsThem) {
  const struct {
    const char* arguments;
    const char* received;
  } cases[] = {
      {"", ""},
      {"one two", "[one]\n[two]\n"},
      {" leading", "[leading]\n"},
      {"\"two words\" \"a \\\"quote\\\"\"", "[two words]\n[a \"quote\"]\n"},
      {"$(id) `id` ;id", "[$(id)]\n[`id`]\n[;id]\n"},
  };
  // Quotes group words and escaped quotes arrive as literal quotes, while $(id), backticks and ;
  // reach the script as plain text, so no shell interprets the command line; an empty command line
  // still yields an empty args.txt.
  for (const auto& test : cases) {
    // A nonzero result means the program was started; zero means it was refused.
    ASSERT_NE(net::LaunchProgram(WindowsFolder(), "record.sh", test.arguments), 0) << test.arguments;
    EXPECT_EQ(RecordedArguments(), test.received) << test.arguments;
  }
  ASSERT_NE(net::LaunchProgram(WindowsFolder() + "\\", "record.sh", "x"), 0) << "a folder ending in a backslash";
  EXPECT_EQ(RecordedArguments(), "[x]\n");
  ASSERT_NE(net::LaunchProgram("", WindowsFolder() + "\\record.sh", "y"), 0) << "an absolute name without folder";
  EXPECT_EQ(RecordedArguments(), "[y]\n");
  // Launched children may still be exiting, so the census is polled for up to 5 s before it must
  // read zero.
  for (int i = 0; i < 500 && platform_test::CountChildProcesses() > 0; ++i)
    Sleep(10);
  EXPECT_EQ(platform_test::CountChildProcesses(), 0) << "every launched program is reaped";
}

// Every refusal returns zero, and the final check confirms that none of these calls ran the
// script.
TEST_F(LaunchProgramTest, RefusesWhatItCannotStartAsOneKnownFile) {
  EXPECT_EQ(net::LaunchProgram("", "record.sh", "x"), 0) << "a relative name and no folder";
  EXPECT_EQ(net::LaunchProgram("", "sh", "-c true"), 0) << "no search path";
  EXPECT_EQ(net::LaunchProgram("relative\\folder", "record.sh", ""), 0);
  EXPECT_EQ(net::LaunchProgram(WindowsFolder(), "missing.sh", ""), 0);
  EXPECT_EQ(net::LaunchProgram(WindowsFolder(), "", ""), 0);
  EXPECT_EQ(net::LaunchProgram(WindowsFolder(), "record\".sh", ""), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "args.txt"));
}

TEST(UpdateDialogTest, CancelTellsThePlayerAndEndsTheProcessWithCodeOne) {
  auto& video = platform::headless::Activate();
  video.Reset();
  // Messages other than the cancel command, including a command from another control id, return
  // the values checked here and show no message box.
  EXPECT_EQ(net::UpdateDialogProc(nullptr, WM_INITDIALOG, 0, 0), TRUE);
  EXPECT_EQ(net::UpdateDialogProc(nullptr, WM_DESTROY, 0, 0), TRUE);
  EXPECT_EQ(net::UpdateDialogProc(nullptr, WM_COMMAND, MAKEWPARAM(1020, 0), 0), FALSE);
  EXPECT_EQ(net::UpdateDialogProc(nullptr, WM_PAINT, 0, 0), FALSE);
  EXPECT_TRUE(video.MessageBoxes().empty());

  // The hook throws instead of exiting, so the catch below receives the exit code, and the
  // previous hook is restored before any assertion can return early.
  const auto previous = platform::SetProcessExitHook([](UINT code) { throw platform::ProcessExitUnwind{code}; });
  UINT exit_code = 0;
  try {
    net::UpdateDialogProc(nullptr, WM_COMMAND, MAKEWPARAM(net::kUpdateDialogCancelButton, 0), 0);
  } catch (const platform::ProcessExitUnwind& exit) {
    exit_code = exit.exit_code;
  }
  platform::SetProcessExitHook(previous);
  EXPECT_EQ(exit_code, 1u);
  const auto boxes = video.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\xE8\x87\xAA\xE5\x8B\x95\xE6\x9B\xB4\xE6\x96\xB0\xE3\x82\x92\xE4\xB8\xAD\xE6\x96\xAD"
                           "\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99");
  EXPECT_EQ(boxes[0].caption, "\xE4\xB8\xAD\xE6\x96\xAD");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONWARNING | MB_SYSTEMMODAL | MB_TOPMOST));
}

}  // namespace
