/*
 * Checks that IsEasternPrefecture accepts each of the eighteen listed names, which are Shift_JIS
 * with two bytes a character, and refuses near misses: the empty string, a longer name, a trailing
 * space, a single character, other names, and the four-byte literal with a NUL appended, which the
 * s suffix keeps as a fifth byte.
 */
#include "game/rules/eastern_prefecture.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(PrefectureTest, OnlyTheEighteenEasternNamesMatchExactly) {
  const char* eastern[] = {"北海道", "青森", "岩手", "宮城", "秋田", "山形", "福島", "茨城", "栃木",
                           "群馬",   "埼玉", "千葉", "東京", "神奈川", "新潟", "山梨", "長野", "静岡"};
  for (const char* name : eastern) {
    EXPECT_TRUE(rules::IsEasternPrefecture(name)) << name;
    // The literals are Shift_JIS: two bytes a character.
    const size_t characters = std::string(name) == "北海道" || std::string(name) == "神奈川" ? 3 : 2;
    EXPECT_EQ(std::string(name).size(), 2 * characters) << name;
  }
  EXPECT_EQ(std::string("東京"), "\x93\x8C\x8B\x9E"s);
  const std::string not_eastern[] = {"", "東京都", "東京 ", "東", "大阪", "京都", "\x93\x8C\x8B\x9E\x00"s};
  for (const auto& name : not_eastern) EXPECT_FALSE(rules::IsEasternPrefecture(name)) << name;
}

}  // namespace
