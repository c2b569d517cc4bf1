#include "game/rules/format_string.h"

#include <gtest/gtest.h>

namespace rules {
namespace {

TEST(FormatStringTest, FormatsShortAndLongTexts) {
  EXPECT_EQ(FormatString("%d-%s", 42, "x"), "42-x");
  EXPECT_EQ(FormatString("%s", ""), "");
  const std::string longText(1000, 'k');
  // Longer than the first buffer: the retry must format the arguments again.
  EXPECT_EQ(FormatString("<%s|%d>", longText.c_str(), 7), "<" + longText + "|7>");
}

}  // namespace
}  // namespace rules
