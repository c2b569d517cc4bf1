#include "platform/files/user_data_home.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace platform {
namespace {

// HOME and XDG_DATA_HOME as each case sets them, put back afterwards.
class UserDataHomeTest : public testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME"};
  std::optional<std::string> saved_[std::size(kNames)];
};

// The XDG rules: an absolute XDG_DATA_HOME, else the home's .local/share,
// the home from the password database when HOME is unset, empty or
// relative; records never go to the root's /.local/share.
TEST_F(UserDataHomeTest, FollowsTheXdgRulesDownToThePasswordDatabase) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  const std::string database_home = std::string(entry->pw_dir) + "/.local/share";
  struct Case {
    std::optional<std::string> home, data_home;
    std::string expected;
  };
  const Case cases[] = {
      {"/h", "/x/data", "/x/data"},
      {"/h", std::nullopt, "/h/.local/share"},
      {"/h", "", "/h/.local/share"},
      {"/h", "relative/data", "/h/.local/share"},
      {std::nullopt, std::nullopt, database_home},
      {"", std::nullopt, database_home},
      {"relative/home", "", database_home},
      {std::nullopt, "/x/data", "/x/data"},
  };
  for (const Case& c : cases) {
    Set("HOME", c.home);
    Set("XDG_DATA_HOME", c.data_home);
    const std::string what = "HOME=" + c.home.value_or("(unset)") + " XDG_DATA_HOME=" + c.data_home.value_or("(unset)");
    EXPECT_EQ(UserDataHome(), c.expected) << what;
    EXPECT_EQ(DriveFolder('C'), c.expected + "/korvane_puzzle/drives/c") << what;
  }
}

}  // namespace
}  // namespace platform
