/*
 * Tests named mutexes that are backed by lock files in the runtime fixture's game folder. The
 * first test creates a name twice and checks that the second creation reports
 * ERROR_ALREADY_EXISTS. It then checks that closing the first handle frees the name and that the
 * folder is private to the user. The second test checks that bad names, a request for initial
 * ownership and a planted symbolic link are all refused with the expected error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/kernel_mutex.h"
#include "platform/kernel_objects.h"
#include "tests/platform/runtime_folder_fixture.h"

namespace platform {
namespace {

class NamedMutexTest : public ::testing::Test {
 protected:
  std::filesystem::path GameFolder() const { return runtime_.GameFolder(); }
  ScopedRuntimeFolder runtime_;
};

TEST_F(NamedMutexTest, SecondHolderOfANameLearnsItExisted) {
  HANDLE first = CreateMutexA(nullptr, FALSE, "KV_TEST_GUARD");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexA(nullptr, FALSE, "KV_TEST_GUARD");
  ASSERT_NE(second, nullptr);
  // The second creation still returns a handle; only the last error tells the caller the name was
  // already held.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE other = CreateMutexA(nullptr, FALSE, "KV_TEST_OTHER");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  // Closing the holder lets the name go.
  EXPECT_TRUE(CloseHandle(first));
  // `second` is still open on this name, yet closing `first` was enough for a new creation to
  // report success.
  HANDLE third = CreateMutexA(nullptr, FALSE, "KV_TEST_GUARD");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  for (HANDLE handle : {second, other, third}) CloseHandle(handle);

  // The lock lives in a folder only the user may enter.
  struct stat info {};
  ASSERT_EQ(stat(GameFolder().c_str(), &info), 0);
  // Only the permission bits are compared: owner read, write and search, nothing for group or
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::exists(GameFolder() / "KV_TEST_GUARD.lock"));
}

TEST_F(NamedMutexTest, RefusesWhatItCannotHoldSafely) {
  const struct {
    const char* name;
    BOOL initial_owner;
    DWORD error;
  } cases[] = {
      {nullptr, FALSE, ERROR_INVALID_NAME},   {"", FALSE, ERROR_INVALID_NAME},
      {"a/b", FALSE, ERROR_INVALID_NAME},     {"..", FALSE, ERROR_INVALID_NAME},
      {"a\\b", FALSE, ERROR_INVALID_NAME},    {"KV_OWNED", TRUE, ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    // A null name is streamed as "null" because streaming a null char pointer is undefined.
    EXPECT_EQ(CreateMutexA(nullptr, c.initial_owner, c.name), nullptr) << (c.name ? c.name : "null");
    EXPECT_EQ(GetLastError(), c.error);
  }
  // A symbolic link planted where the lock goes is never followed.
  std::filesystem::create_directories(GameFolder());
  // The link points at a path that does not exist yet, so the final check can tell whether the
  // mutex followed it and created the target.
  std::filesystem::create_symlink(runtime_.Root() / "elsewhere", GameFolder() / "KV_PLANTED.lock");
  EXPECT_EQ(CreateMutexA(nullptr, FALSE, "KV_PLANTED"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(runtime_.Root() / "elsewhere"));
}

}  // namespace
}  // namespace platform
