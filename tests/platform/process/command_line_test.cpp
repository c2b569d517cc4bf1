/*
 * Checks that SplitCommandLine turns one command line into arguments by the C run-time's rules for
 * blanks, quotes and backslashes.
 */
#include "platform/process/command_line.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> arguments;
};

TEST(CommandLineTest, SplitsAsTheCRunTimeDoes) {
  // Backslashes are literal unless they come before a quote. Two backslashes before a quote give
  // one, and the quote toggles grouping, so "a\\" gives a\. An unclosed group runs to the end, and
  // an empty line gives one empty argument.
  const SplitCase cases[] = {
      {"prog", {"prog"}},
      {"prog a b", {"prog", "a", "b"}},
      {"prog  \t a\t\tb  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\p.exe\" x", {"C:\\Program Files\\p.exe", "x"}},
      {"C:\\dir\\p.exe \"two words\"", {"C:\\dir\\p.exe", "two words"}},
      {"p a\\\\b", {"p", "a\\\\b"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p \"a\\\\\" b", {"p", "a\\", "b"}},
      {"p \"a\\\\\\\"b\"", {"p", "a\\\"b"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},
      {"p \"\"", {"p", ""}},
      {"p \"unclosed group", {"p", "unclosed group"}},
      {"p -n \"Korvane Local Proxy\" -s \"echo.test\" -t 1000 -p 42",
       {"p", "-n", "Korvane Local Proxy", "-s", "echo.test", "-t", "1000", "-p", "42"}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.arguments) << c.line;
}

}  // namespace
