/*
 * Checks that ShellExecuteA opens only http and https addresses made of URL-safe characters. Each
 * opened address is recorded on the headless back end. Other addresses and other verbs are refused
 * with SE_ERR_ACCESSDENIED.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/shellapi.h"
#include "platform/user32.h"
#include "tests/platform/headless_backends.h"

namespace platform {
namespace {

std::intptr_t Open(const char* verb, const char* url) {
  return reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, verb, url, nullptr, nullptr, SW_SHOWNORMAL));
}

TEST(ShellExecute, OpensOnlyWebAddressesOfUrlSafeCharacters) {
  headless::Activate();
  // Forgetting earlier opens makes the recorded list hold only this test's addresses.
  ForgetShellOpens();
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://korvane-puzzle.invalid/thanks.html", true},
      {"http://example.invalid/a?b=c&d=%20#top", true},
      {"HTTPS://example.invalid/", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://a.invalid/ b", false},
      {"https://a.invalid/\"$(id)\"", false},
      {"https://a.invalid/`id`", false},
      {"https://a.invalid/a|b", false},
      {"https://a.invalid/\n", false},
      {"https://a.invalid/\x82\xA0", false},
      {"", false},
      {nullptr, false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    const std::intptr_t result = Open("open", c.url);
    // A result above 32 means the address opened, following ShellExecute's convention; each
    // refusal must be SE_ERR_ACCESSDENIED.
    EXPECT_EQ(result > 32, c.opens) << (c.url ? c.url : "null");
    if (c.opens) {
      expected.emplace_back(c.url);
    } else {
      EXPECT_EQ(result, SE_ERR_ACCESSDENIED);
    }
  }
  EXPECT_EQ(RecordedShellOpens(), expected);
  // An address of URL-safe characters is still refused past a length bound, here one of over 3000
  // characters.
  EXPECT_FALSE(IsOpenableUrl(("https://a.invalid/" + std::string(3000, 'a')).c_str()));
}

TEST(ShellExecute, RefusesEveryVerbButOpen) {
  headless::Activate();
  ForgetShellOpens();
  EXPECT_EQ(Open("runas", "https://a.invalid/"), SE_ERR_ACCESSDENIED);
  EXPECT_EQ(Open("edit", "https://a.invalid/"), SE_ERR_ACCESSDENIED);
  // A null verb counts as open, so exactly one address is recorded.
  EXPECT_GT(Open(nullptr, "https://a.invalid/"), 32);
  EXPECT_EQ(RecordedShellOpens().size(), 1u);
}

}  // namespace
}  // namespace platform
