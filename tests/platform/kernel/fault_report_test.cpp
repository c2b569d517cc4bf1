#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/fault_report.h"
#include "platform/files/file_system.h"

namespace platform {
namespace {

TEST(FaultReport, FaultIsAppendedToTheReportAndEndsTheProcess) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers keep their own fault handlers";
#else
  std::random_device seed;
  const std::filesystem::path report =
      std::filesystem::temp_directory_path() / ("kv_fault_" + std::to_string(seed()) + ".txt");
  std::ofstream(report) << "before\n";
  const std::string windows_path = FromHostPath(report.string());
  FaultReportTexts texts{"head date=", "\ncode=", "\nflags=", "\naddress=", "\nend\n"};
  EXPECT_EXIT(
      {
        InstallFaultReport(windows_path, texts, 3);
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(3), "processor fault");
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(report);
  ASSERT_EQ(text.rfind("before\nhead date=", 0), 0u) << text;
  EXPECT_NE(text.find("\ncode=c0000005\nflags=0\naddress="), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "\nend\n");
  // asctime's form: "Www Mmm dd hh:mm:ss yyyy\n".
  const size_t date = text.find("date=") + 5;
  EXPECT_EQ(text[date + 3], ' ');
  EXPECT_EQ(text[date + 13], ':');
  EXPECT_EQ(text[date + 24], '\n');
#endif
}

}  // namespace
}  // namespace platform
