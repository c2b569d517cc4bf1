// The numbers a tag carries, read as the layout reads them.
#include "game/widgets/rich_text_tokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace app {
namespace {

TEST(RichTextTagValues, DecimalsAfterTheLetterAndEachCommaAndHexToTheClose) {
  struct Case {
    std::string_view token;
    int first, second, third;
    std::uint32_t hex;
  };
  const Case cases[] = {
      {"<p45,3>", 45, 3, 0, 0x4503},  // ',' counts as a zero digit
      {"<p46>", 46, 0, 0, 0x46},
      {"<p 7, -2,+300>", 7, -2, 300, 0x00200300},  // the leading digits shifted out
      {"<s36>", 36, 0, 0, 0x36},
      {"<s>", 0, 0, 0, 0},
      {"<sx9>", 0, 0, 0, 0x09},
      {"<#0099ff>", 99, 0, 0, 0x0099FF},
      {"<#0099FF", 99, 0, 0, 0x0099FF},  // no '>' before the line's end
      {"<#123456789>", 123456789, 0, 0, 0x23456789},
      {"<l99999999999>", 2147483647, 0, 0, 0x99999999},
      {"<l-99999999999>", -2147483647 - 1, 0, 0, 0x99999999},
      {"<p1,2,3,4>", 1, 2, 3, 0x1020304},
  };
  for (const Case& c : cases) {
    const RichTextTagValues values = ReadRichTextTagValues(c.token);
    EXPECT_EQ(values.first, c.first) << c.token;
    EXPECT_EQ(values.second, c.second) << c.token;
    EXPECT_EQ(values.third, c.third) << c.token;
    EXPECT_EQ(values.hex, c.hex) << c.token;
  }
}

}  // namespace
}  // namespace app
