/*
 * Checks that app::ShellOpen hands the platform launcher only the http and https addresses of the
 * cases, which have no blank, tab or line break anywhere, that it returns true for exactly those,
 * and that the launcher recorded them in case order.
 */
#include "game/frame/shell_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shellapi.h"
#include "tests/platform/headless_backends.h"

namespace {

TEST(ShellOpenTest, OpensOnlyWebAddressesThroughTheLauncherAndSaysWhetherItDid) {
  platform::headless::Activate();
  // Clears opens left over from other tests so the final comparison sees only this loop's opens.
  platform::ForgetShellOpens();
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://korvane.invalid/thanks.html", true},
      {"http://korvane.invalid/cp?id=3", true},
      {"file:///etc/passwd", false},
      {"C:\\Windows\\notepad.exe", false},
      {"/usr/bin/xterm", false},
      {"-e xterm", false},
      {"--help", false},
      {"https://korvane.invalid/a b", false},
      {" https://korvane.invalid/", false},
      {"https://korvane.invalid/\t", false},
      {"https://korvane.invalid/\r\nx", false},
      {"", false},
  };
  std::vector<std::string> opened;
  for (const auto& test : cases) {
    EXPECT_EQ(app::ShellOpen(test.address), test.opens) << test.address;
    if (test.opens) opened.emplace_back(test.address);
  }
  // Order counts: the recorded opens must match the accepted addresses in the order the cases list
  // them.
  EXPECT_EQ(platform::RecordedShellOpens(), opened);
  platform::ForgetShellOpens();
}

}  // namespace
