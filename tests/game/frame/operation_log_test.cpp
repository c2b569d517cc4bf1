#include <gtest/gtest.h>

#include <string>

#include "game/frame/operation_log.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

class OperationLogTest : public UserDataTest {};

TEST_F(OperationLogTest, TextsAreAppendedOnFlushAndPastTheThreshold) {
  const std::string path = GetOperationLogPath();
  WriteBytes(path, "old\n");
  AppendLogString("a=");
  AppendLogNumber(-12);
  AppendLogFormat(" %s\n", "x");
  EXPECT_EQ(ReadBytes(path), "old\n");
  FlushOperationLog();
  EXPECT_EQ(ReadBytes(path), "old\na=-12 x\n");
  // Past 8192 characters the buffer goes out on its own.
  AppendLogString(std::string(8193, 'z'));
  EXPECT_EQ(ReadBytes(path).size(), 4u + 8u + 8193u);
  FlushOperationLog();  // nothing left: the file stays as it is
  EXPECT_EQ(ReadBytes(path).size(), 4u + 8u + 8193u);
}

TEST_F(OperationLogTest, FileThatCannotBeOpenedDropsTheTextWithoutEndingTheGame) {
  const std::string path = GetOperationLogPath();
  std::filesystem::remove(Host(path));
  std::filesystem::create_directories(Host(path));  // a folder where the file goes
  AppendLogString("lost");
  FlushOperationLog();
  std::filesystem::remove(Host(path));
  AppendLogString("kept");
  FlushOperationLog();
  EXPECT_EQ(ReadBytes(path), "kept");
}

}  // namespace
}  // namespace app
