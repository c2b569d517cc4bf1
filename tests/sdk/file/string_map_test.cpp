/*
 * Checks CStringMap end to end: parsing "#key value" definition files, typed getters and setters,
 * key replacement in text, save and reload, and serialization through an in-memory archive. Each
 * test builds its own map; the ones touching files rely on TempFolderTest making a fresh folder
 * the SDK current directory, so relative names resolve there.
 */
#include "sdk/file/string_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using StringMapTest = TempFolderTest;

TEST_F(StringMapTest, LoadsDefinitionLines) {
  // Only lines starting with '#' define keys, blanks after '#' are skipped, and the value is the
  // first token only. "#D" and "#E " lack a value and are dropped; the second "#A" overrides the
  // first. A Shift_JIS key whose trail byte is 0x5C stays intact, and the last line counts without
  // CRLF.
  WriteHost("def.txt",
            "#A 1\r\n// #B 2\r\nC 3\r\n#D\r\n#KEY value with spaces\r\n# \tSPACED\t x\r\n#E \r\n#A 5\r\n"
            "#\x83\x5C \x95\x5C\r\n#LAST 9");
  CStringMap map;
  ASSERT_EQ(map.Load("def.txt"), 0);
  const std::map<std::string, std::string> expected = {
      {"A", "5"}, {"KEY", "value"}, {"SPACED", "x"}, {"\x83\x5C", "\x95\x5C"}, {"LAST", "9"}};
  EXPECT_EQ(map.GetMap(), expected);
  EXPECT_EQ(map.Load("missing.txt"), 1);
  EXPECT_EQ(map.GetMap(), expected);  // a failed load changes nothing
  // An empty file name gives -1, unlike the 1 of a file that cannot be found.
  EXPECT_EQ(map.Load(""), -1);
}

TEST_F(StringMapTest, TypedAccess) {
  CStringMap map;
  map.Set("text", "12abc");
  map.SetInt64("big", INT64_MIN);
  map.SetInteger("small", -7);
  map.Set("word", "abc");
  map.Set("empty", "");
  int64_t value = 1;
  EXPECT_EQ(map.GetInt64("big", value), 0);
  EXPECT_EQ(value, INT64_MIN);
  // A non-numeric value answers 1 and zeroes the output; a missing key answers -1.
  EXPECT_EQ(map.GetInt64("word", value), 1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(map.GetInt64("missing", value), -1);
  // Leading digits are enough: "12abc" reads as 12.
  EXPECT_EQ(map.GetIntOr("text", 5), 12);
  EXPECT_EQ(map.GetIntOr("small", 5), -7);
  EXPECT_EQ(map.GetIntOr("word", 5), 5);
  EXPECT_EQ(map.GetIntOr("missing", 5), 5);
  EXPECT_EQ(map.GetInt64Or("big", 0), INT64_MIN);
  // An empty stored value falls back to the default, like a missing key.
  EXPECT_EQ(map.GetStringOr("empty", "d"), "d");
  EXPECT_EQ(map.GetStringOr("word", "d"), "abc");
  std::string text = "x";
  EXPECT_EQ(map.GetString("missing", text), -1);
  EXPECT_EQ(text, "");
  map.Append("word", "def");
  map.Append("new", "n");
  EXPECT_EQ(map.GetStringOr("word", ""), "abcdef");
  EXPECT_EQ(map.GetStringOr("new", ""), "n");
  EXPECT_TRUE(map.Remove("new"));
  EXPECT_FALSE(map.Remove("new"));
  map.Clear();
  EXPECT_TRUE(map.GetMap().empty());
}

TEST_F(StringMapTest, ReplaceKeysInKeyOrder) {
  CStringMap map;
  map.Set("A", "B");
  map.Set("B", "C");
  std::string text = "A-b-a";
  // Keys apply in key order, and each replacement feeds the next: A becomes B, then B becomes C.
  // With true the match is case-sensitive, so "b" and "a" stay; with false all three letters end
  // up as C.
  map.ReplaceKeys(text, true);
  EXPECT_EQ(text, "C-b-a");
  text = "A-b-a";
  map.ReplaceKeys(text, false);
  EXPECT_EQ(text, "C-C-C");
}

TEST_F(StringMapTest, SaveThenLoadGivesTheSameMapAndFile) {
  CStringMap map;
  map.Set("one", "1");
  map.Set("two", "\x95\x5C");
  map.SetInt64("three", -3);
  ASSERT_EQ(map.Save("saved.txt"), 0);
  // Keys are written in sorted order ("three" before "two"), each as "#key value" with CRLF.
  EXPECT_EQ(ReadHost(Host("saved.txt")), "#one 1\r\n#three -3\r\n#two \x95\x5C\r\n");
  CStringMap loaded;
  ASSERT_EQ(loaded.Load("saved.txt"), 0);
  EXPECT_EQ(loaded.GetMap(), map.GetMap());
  EXPECT_EQ(map.Save("no_folder\\saved.txt"), 1);
}

// An archive of values in memory: storing appends, loading takes them in order.
class MemoryArchive : public IArchive {
 public:
  bool IsStoring() override { return storing; }
  void TransferInt(int32_t& value) override {
    if (storing) values.emplace_back(value);
    else value = Take<int32_t>();
  }
  void TransferString(std::string& value) override {
    if (storing) values.emplace_back(value);
    else value = Take<std::string>();
  }
  template <typename T>
  T Take() {
    // std::get throws if the next stored value has the other type, so a read order that differs
    // from the write order fails loudly.
    T value = std::get<T>(values.front());
    values.pop_front();
    return value;
  }
  bool storing = true;
  std::deque<std::variant<int32_t, std::string>> values;
};

TEST_F(StringMapTest, SerializeRoundTrip) {
  CStringMap map;
  map.Set("k1", "v1");
  map.Set("k2", "");
  MemoryArchive archive;
  map.Serialize(archive);
  // Five values for two entries: a count, then a key and a value for each.
  EXPECT_EQ(archive.values.size(), 5u);
  archive.storing = false;
  CStringMap loaded;
  loaded.Set("old", "x");
  // Loading replaces the whole map: "old" is gone afterwards.
  loaded.Serialize(archive);
  EXPECT_EQ(loaded.GetMap(), map.GetMap());

  // A repeated key keeps its first text.
  archive.values = {2, std::string("k"), std::string("first"), std::string("k"), std::string("second")};
  loaded.Serialize(archive);
  EXPECT_EQ(loaded.GetStringOr("k", ""), "first");
}

}  // namespace
}  // namespace tamskGameSDK3rd
