#include <gtest/gtest.h>

#include <string>

#include "game/frame/instance_activator.h"

namespace app {
namespace {

TEST(InstanceNames, SoughtNameDropsEveryDBeforeADot) {
  const struct {
    const char* module_path;
    const char* sought;
  } cases[] = {
      {"C:\\g\\KorvaneD.exe", "Korvane.exe"},
      {"x\\ad.b.exe", "a.b.exe"},
      {"Band.exe", "Ban.exe"},
      {"Z:\\home\\u\\korvane_puzzle", "korvane_puzzle"},
      {"C:\\d.\\run.exe", "run.exe"},
      // A Shift_JIS character whose second byte is a backslash is no separator.
      {"C:\\\x95\x5C\x8E\xA6.exe", "\x95\x5C\x8E\xA6.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoughtExecutableName(c.module_path), c.sought) << c.module_path;
}

TEST(InstanceNames, FileNamePartEndsAtTheLastSeparator) {
  EXPECT_EQ(FileNamePart("C:\\a/b\\c.exe"), "c.exe");
  EXPECT_EQ(FileNamePart("c.exe"), "c.exe");
  EXPECT_EQ(FileNamePart("C:\\\x95\x5C.exe"), "\x95\x5C.exe");
  EXPECT_EQ(FileNamePart("C:\\dir\\"), "");
}

TEST(InstanceNames, EqualFileNamesFoldsAsciiCaseOnly) {
  const struct {
    const char* first;
    const char* second;
    bool equal;
  } cases[] = {
      {"Korvane.exe", "KORVANE.EXE", true},
      {"Korvane.exe", "Korvane.ex", false},
      {"Korvane.exe", "Korvane.exe ", false},
      {"a_b.exe", "a_b.exe", true},
      {"a[b.exe", "a{b.exe", false},  // not letters: no case folding
      // The second byte of a double-byte character compares exactly: 0x61
      // and 0x41 would fold as ASCII.
      {"\x82\x61.exe", "\x82\x61.exe", true},
      {"\x82\x61.exe", "\x82\x41.exe", false},
      {"\xE0\x41x", "\xE0\x41X", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualFileNames(c.first, c.second), c.equal) << c.first << " / " << c.second;
  }
}

}  // namespace
}  // namespace app
