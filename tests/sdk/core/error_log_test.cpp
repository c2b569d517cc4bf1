#include "sdk/core/error_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/core/error_log_capture.h"

namespace tamskGameSDK3rd {
namespace {

using testing::ErrorLogCapture;

TEST(ErrorLog, FormatsPrintfStyleBeforeTheSink) {
  ErrorLogCapture capture;
  CErrorLog::GetInstance().Out("CFile::Open(%s)に失敗 %d", "a.txt", 3);
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"CFile::Open(a.txt)に失敗 3"});
}

TEST(ErrorLog, CutsLongTextsTo511Characters) {
  ErrorLogCapture capture;
  const std::string long_text(600, 'x');
  CErrorLog::GetInstance().Out("%s!", long_text.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], std::string(511, 'x'));
}

// Finished text is never formatted again: a '%' in a file name arrives as it
// stands, whether the text comes as a string or as a formatted argument.
TEST(ErrorLog, PercentInTextArrivesVerbatim) {
  ErrorLogCapture capture;
  CErrorLog::GetInstance().Out(std::string("100%s%n.bmp"));
  CErrorLog::GetInstance().Out("open %s", "50%d.wav");
  CErrorLog::GetInstance().Out(-42);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"100%s%n.bmp", "open 50%d.wav", "-42"}));
}

TEST(ErrorLog, DropsEverythingWithTheNullSink) {
  std::vector<std::string> seen;
  {
    ErrorLogCapture capture;
    CErrorLog::GetInstance().SetSink({});  // back to the null sink
    CErrorLog::GetInstance().Out("dropped %d", 1);
    CErrorLog::GetInstance().Out(std::string("dropped"));
    seen = capture.lines();
  }
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace tamskGameSDK3rd
