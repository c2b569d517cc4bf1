// The opener's answer decides whether ShellExecuteA reports the address as
// opened: stand-in openers that fail, succeed, or stay like a browser.
#include "platform/shell/url_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/child_start_state.h"
#include "tests/platform/inet/kept_connection.h"
#include "tests/platform/runtime_folder_fixture.h"
#include "tests/platform/shell/stand_in_opener.h"

namespace platform::detail {
namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  // An executable shell script in the test's folder; its path.
  std::string Script(const std::string& name, const std::string& body) {
    const std::filesystem::path path = folder_.Root() / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder_.Root() / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScopedRuntimeFolder folder_;
};

TEST_F(UrlOpenerTest, AnOpenerThatFindsNoBrowserOrCannotStartIsAFailure) {
  const std::string out = (folder_.Root() / "arguments").string();
  const struct {
    const char* name;
    std::string body;
    bool opened;
  } cases[] = {
      {"no_browser", "echo 'xdg-open: no method available' >&2; exit 3", false},
      {"killed", "kill -9 $$", false},
      {"opened", "printf '%s|' \"$#\" \"$1\" > '" + out + "'; exit 0", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOpener(Script(c.name, c.body).c_str(), "https://a.invalid/x?y=1&z=$(id)", 20000),
              c.opened)
        << c.name;
  }
  // One argument, passed as it is.
  EXPECT_EQ(Read("arguments"), "1|https://a.invalid/x?y=1&z=$(id)|");
  EXPECT_FALSE(RunOpener((folder_.Root() / "missing").c_str(), "https://a.invalid/", 20000));
}

// The browser runs until the test ends it: RunOpener answers while it still
// runs.
TEST_F(UrlOpenerTest, AnOpenerStillRunningAtTheBoundCountsAsOpenedAndDoesNotHoldTheCaller) {
  test_support::StandInOpener browser(folder_.Root(), "browser");
  EXPECT_TRUE(RunOpener(browser.Path().c_str(), "https://a.invalid/", 100));
  EXPECT_TRUE(browser.WaitUntilStarted());
  EXPECT_FALSE(browser.Ended());
}

// The browser an opener starts must end on the session's SIGTERM and on
// Ctrl+C in its terminal, whatever the game blocks or ignores.
TEST_F(UrlOpenerTest, TheOpenerStartsWithNothingBlockedAndNoSignalIgnored) {
  const std::filesystem::path report = folder_.Root() / "signals";
  test_support::SignalReportScript(folder_.Root() / "opener", report);
  {
    const test_support::SignalsAsTheGameHolds game;
    EXPECT_TRUE(RunOpener((folder_.Root() / "opener").c_str(), "https://a.invalid/", 20000));
  }
  const auto reported = test_support::ReadReport(report);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->blocked, 0u);
  EXPECT_EQ(reported->ignored & test_support::kHeldByTheGame, 0u) << std::hex << reported->ignored;
}

// The browser an opener starts may outlive the game: it must not hold the
// game's connection to its server open, nor any other descriptor of the
// game's.
TEST_F(UrlOpenerTest, TheOpenerStartsWithOnlyTheStandardDescriptors) {
  inet_test::KeptConnection kept;
  ASSERT_TRUE(kept.Answered());
  const std::filesystem::path report = folder_.Root() / "descriptors";
  test_support::DescriptorReportScript(folder_.Root() / "opener", report);
  EXPECT_TRUE(RunOpener((folder_.Root() / "opener").c_str(), "https://a.invalid/", 20000));
  EXPECT_TRUE(kept.StillKept());
  const auto inherited = test_support::InheritedDescriptors(report);
  ASSERT_TRUE(inherited.has_value());
  EXPECT_THAT(*inherited, ::testing::IsEmpty());
}

}  // namespace
}  // namespace platform::detail
