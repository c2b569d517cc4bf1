#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/fault_report.h"
#include "platform/files/file_system.h"
#include "platform/test_support/save_fault_test_support.h"

namespace platform::fault_report_test {
namespace {

const FaultReportTexts kTexts{"head date=", "\ncode=", "\nflags=", "\naddress=", "\nend\n"};

std::filesystem::path TempPath() {
  std::random_device seed;
  return std::filesystem::temp_directory_path() / ("kv_fault_" + std::to_string(seed()) + ".txt");
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A real access fault, which the compiler cannot see coming.
void Fault() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// Whether the thread of this process runs a handler of SIGSEGV: the signal
// is blocked for it meanwhile.
bool InFaultHandler(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("SigBlk:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGSEGV - 1) & 1) != 0;
  }
  return false;
}

// Waits up to twenty seconds for the condition.
bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 20000; ++i) {
    if (condition()) return true;
    usleep(1000);
  }
  return false;
}

// In a child process: threads fault one after another, each once the one
// before it is in the handler, and a byte on `ready` tells the parent that
// all are. The first is held in its report meanwhile, as long as nobody
// reads the named pipe at the report's path. Ends with 99 when a thread does
// not come to the handler.
[[noreturn]] void FaultOnSeveralThreads(const std::string& report_path, int ready) {
  // A thread that the default action ends leaves no core file behind.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  InstallFaultReport(report_path, kTexts, 3);
  constexpr int kThreads = 4;
  std::atomic<pid_t> threads[kThreads] = {};
  for (std::atomic<pid_t>& thread : threads) {
    std::thread([&thread] {
      thread = gettid();
      Fault();
    }).detach();
    if (!WaitUntil([&thread] { return thread != 0 && InFaultHandler(thread); })) _exit(99);
  }
  if (write(ready, "r", 1) != 1) _exit(99);
  for (;;) pause();
}

class FaultReport : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep their own fault handlers";
#endif
  }
};

TEST_F(FaultReport, FaultIsAppendedToTheReportAndEndsTheProcess) {
  const std::filesystem::path report = TempPath();
  std::ofstream(report) << "before\n";
  const std::string windows_path = FromHostPath(report.string());
  EXPECT_EXIT(
      {
        InstallFaultReport(windows_path, kTexts, 3);
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(3), "processor fault");
  const std::string text = Read(report);
  std::filesystem::remove(report);
  ASSERT_EQ(text.rfind("before\nhead date=", 0), 0u) << text;
  EXPECT_NE(text.find("\ncode=c0000005\nflags=0\naddress="), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "\nend\n");
  // asctime's form: "Www Mmm dd hh:mm:ss yyyy\n".
  const size_t date = text.find("date=") + 5;
  EXPECT_EQ(text[date + 3], ' ');
  EXPECT_EQ(text[date + 13], ':');
  EXPECT_EQ(text[date + 24], '\n');
}

// A report that the file cannot take whole (a limit on a file's size makes
// the write fall short or fail) leaves the file as it was before, and a file
// that the report would have made is not there; the process ends with the
// report's status all the same. The signal a write past the limit raises is
// at its default action, as in the game, where it ends the process.
TEST_F(FaultReport, AReportTheFileCannotTakeWholeLeavesItAsItWas) {
  struct Case {
    const char* before;  // nullptr: no file
    uint64_t limit;
  };
  const Case cases[] = {
      {"before\n", 20},  // part of the report fits
      {"before\n", 7},   // none of it fits: the file is at the limit
      {nullptr, 10},
      {nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before != nullptr ? "a file" : "no file") + ", limit " + std::to_string(c.limit));
    const std::filesystem::path report = TempPath();
    if (c.before != nullptr) std::ofstream(report) << c.before;
    const std::string windows_path = FromHostPath(report.string());
    EXPECT_EQ(test_support::RunChildWithFileSizeLimit(c.limit,
                                                      [&windows_path] {
                                                        signal(SIGXFSZ, SIG_DFL);
                                                        InstallFaultReport(windows_path, kTexts, 3);
                                                        Fault();
                                                        return 0;
                                                      }),
              3);
    if (c.before != nullptr) {
      EXPECT_EQ(Read(report), c.before);
    } else {
      EXPECT_FALSE(std::filesystem::exists(report));
    }
    std::filesystem::remove(report);
  }
}

// Threads that fault while another reports wait for it to end the process,
// which leaves one whole report and the report's exit code. The report's
// path is a named pipe, so that the first thread stays in its report until
// every other thread has faulted too.
TEST_F(FaultReport, ThreadsThatFaultWhileOneReportsWaitForItsEnd) {
  const std::filesystem::path report = TempPath();
  ASSERT_EQ(mkfifo(report.c_str(), 0600), 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    FaultOnSeveralThreads(FromHostPath(report.string()), ready[1]);
  }
  close(ready[1]);
  char byte = 0;
  const bool all_faulted = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  // Opening the pipe lets the first thread's report through.
  const std::string text = all_faulted ? Read(report) : "";
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::remove(report);
  ASSERT_TRUE(all_faulted) << "wait status " << status;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "wait status " << status;
  EXPECT_EQ(Count(text, "head date="), 1) << text;
  EXPECT_EQ(text.rfind("head date=", 0), 0u) << text;
  EXPECT_NE(text.find("\ncode=c0000005\nflags=0\naddress="), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "\nend\n");
}

}  // namespace
}  // namespace platform::fault_report_test
