#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "sdk/file/shift_jis.h"
#include "sdk/file/text_scan.h"

namespace tamskGameSDK3rd {
namespace {

TEST(ShiftJisTest, LeadBytesAreExactlyTheTwoRanges) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsShiftJISLeadByte(static_cast<unsigned char>(b)), expected) << b;
  }
}

TEST(ShiftJisTest, ToLowerTouchesOnlySingleByteAsciiLetters) {
  // 0x83 0x41 (a katakana whose trail byte is 'A') and half-width katakana stay.
  std::string text = "ABC\x83\x41Z\xB6\xC1[";
  ToLowerShiftJIS(text);
  EXPECT_EQ(text, "abc\x83\x41z\xB6\xC1[");
  // A lone lead byte at the end is not paired with the terminator.
  std::string trailing = "A\x83";
  ToLowerShiftJIS(trailing);
  EXPECT_EQ(trailing, "a\x83");
}

TEST(ShiftJisTest, ReplaceAll) {
  struct Case {
    std::string text, find, replacement;
    bool exact;
    std::string expected;
  };
  const Case cases[] = {
      {"ABab", "ab", "x", false, "xx"},
      {"ABab", "ab", "x", true, "ABx"},
      {"aaaa", "aa", "b", true, "bb"},
      {"", "a", "b", true, ""},
      {"abc", "", "x", true, "abc"},
      // A match never starts on the second byte of a double-byte character:
      // 0x83 0x41 holds 'A' as its trail byte.
      {"\x83\x41" "A", "A", "x", true, "\x83\x41x"},
      // Trail bytes compare exactly even without the exact flag: 'a' is not 'A'.
      {"\x83\x41", "\x83\x61", "x", false, "\x83\x41"},
      {"\x83\x61", "\x83\x61", "x", false, "x"},
      // A lone lead byte at the end stays a character of its own.
      {"a\x83", "\x83", "x", true, "ax"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.find, c.replacement, c.exact);
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.find;
  }
}

TEST(TextScanTest, ParseInt) {
  struct Case {
    const char* text;
    int result, value;
    size_t consumed;
  };
  const Case cases[] = {
      {"  -12x", 0, -12, 5},
      {"+7", 0, 7, 2},
      {"x1", 1, 0, 0},
      {"", -1, 0, 0},
      {" \t\r\n", -1, 0, 4},
      {"2147483647", 0, INT_MAX, 10},
      {"99999999999999999999", 0, INT_MAX, 20},
      {"-2147483648", 0, INT_MIN, 11},
      {"-99999999999", 0, INT_MIN, 12},
  };
  for (const Case& c : cases) {
    const char* cursor = c.text;
    int value = 42;
    EXPECT_EQ(ParseInt(cursor, value), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.consumed) << c.text;
  }
}

TEST(TextScanTest, ReadIntFieldColumnsAndFreeForm) {
  const char* cursor = ",5/\t7";
  int value = -1;
  EXPECT_EQ(ReadIntField(cursor, value, true), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ReadIntField(cursor, value, true), 0);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(ReadIntField(cursor, value, true), 0);  // the empty column between "/" and TAB
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ReadIntField(cursor, value, true), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(ReadIntField(cursor, value, true), 2);

  const char* free_form = " , 3,, x";
  EXPECT_EQ(ReadIntField(free_form, value, false), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(ReadIntField(free_form, value, false), 2);
  const char* empty = " ,,";
  EXPECT_EQ(ReadIntField(empty, value, false), 1);
}

TEST(TextScanTest, ParseInt64AndInt64ToStringRoundTrip) {
  const int64_t values[] = {0, 1, -1, 1234567890123LL, INT64_MAX, INT64_MIN};
  for (const int64_t v : values) {
    std::string text;
    Int64ToString(v, text);
    int64_t parsed = 0;
    EXPECT_EQ(ParseInt64(text, parsed), 0) << text;
    EXPECT_EQ(parsed, v);
  }
  std::string text;
  Int64ToString(-305, text);
  EXPECT_EQ(text, "-305");
  int64_t value = 9;
  EXPECT_EQ(ParseInt64("12abc", value), 0);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(ParseInt64("abc", value), 1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ParseInt64("-", value), 1);
  EXPECT_EQ(ParseInt64("99999999999999999999999", value), 0);
  EXPECT_EQ(value, INT64_MAX);
}

TEST(TextScanTest, TokensAndFields) {
  const char* cursor = "key\r value";
  EXPECT_EQ(ReadToken(cursor), "key\r");
  EXPECT_EQ(*cursor, ' ');
  EXPECT_TRUE(SkipSpaces(cursor) == false);
  EXPECT_EQ(ReadToken(cursor), "value");
  EXPECT_TRUE(SkipSpaces(cursor));

  const char* fields = "a b,c/d";
  EXPECT_EQ(ReadField(fields), "a b");
  EXPECT_EQ(*fields, ',');
  ++fields;
  EXPECT_EQ(ReadField(fields), "c");
  const char* separators = " ,\t,x";
  EXPECT_FALSE(SkipSeparators(separators));
  EXPECT_EQ(*separators, 'x');
}

}  // namespace
}  // namespace tamskGameSDK3rd
