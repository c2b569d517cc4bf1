#include "platform/files/code_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Narrow literals are compiled to Shift_JIS: the source says "東南" in UTF-8,
// the program sees the code page 932 bytes.
TEST(CodePage, NarrowLiteralsAreShiftJis) {
  const std::string literal = "東南①ｘ";
  EXPECT_EQ(literal, std::string("\x93\x8C\x93\xEC\x87\x40\x82\x98"));
}

TEST(CodePage, RoundTripsJapaneseText) {
  const std::string sjis = "Korvane麻雀思牌塾3";
  const std::string utf8 = platform::ShiftJisToUtf8(sjis);
  const std::u8string expected = u8"Korvane麻雀思牌塾3";
  EXPECT_EQ(utf8, std::string(expected.begin(), expected.end()));
  EXPECT_EQ(platform::Utf8ToShiftJis(utf8), sjis);
}

TEST(CodePage, ReplacesInvalidBytes) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // A lone lead byte at the end and an undefined byte become U+FFFD.
  const Case to_utf8[] = {
      {"a\x81", "a\xEF\xBF\xBD"},
      {"\xA0z", "\xEF\xBF\xBDz"},
      {"", ""},
  };
  for (const auto& c : to_utf8) {
    EXPECT_EQ(platform::ShiftJisToUtf8(c.input), c.expected);
  }
  // A character outside code page 932 becomes one '?', and broken UTF-8 too.
  EXPECT_EQ(platform::Utf8ToShiftJis("x\xF0\x9F\x98\x80y"), "x?y");
  EXPECT_EQ(platform::Utf8ToShiftJis("\xC3"), "?");
}

// Each thread converts with its own converter: threads converting at once,
// and after a broken sequence, give what one thread alone gives.
TEST(CodePage, ConvertsOnSeveralThreadsAtOnce) {
  const std::string sjis = "麻雀思牌塾 練習モード";
  const std::string utf8 = platform::ShiftJisToUtf8(sjis);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (platform::ShiftJisToUtf8(i % 2 == 0 ? sjis : "a\x81") != (i % 2 == 0 ? utf8 : "a\xEF\xBF\xBD")) {
          ++mismatches;
        }
        if (platform::Utf8ToShiftJis(utf8) != sjis) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
