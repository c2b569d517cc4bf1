#include "sdk/file/ini_file.h"

#include <gtest/gtest.h>

#include "platform/test_support/named_pipe_test_support.h"
#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

Sections AllOf(const CIniFile& ini) {
  Sections all;
  for (const std::string& section : ini.GetSectionNames()) {
    all[section];
    for (const std::string& key : ini.GetKeyNames(section)) all[section][key] = ini.GetString(section, key);
  }
  return all;
}

TEST(IniFileTest, Parse) {
  struct Case {
    const char* what;
    std::string text;
    Sections expected;
  };
  const Case cases[] = {
      {"comments", "[A]\nx = 1 ; note\ny=2", {{"", {}}, {"A", {{"x", "1"}, {"y", "2"}}}}},
      {"empty value, no equals", "key=\nalone\n", {{"", {{"key", ""}}}}},
      {"first value wins", "[S]\nk=1\nk=2\n", {{"", {}}, {"S", {{"k", "1"}}}}},
      {"last header without keys", "a=1\n[B]\n", {{"", {{"a", "1"}}}}},
      {"first block wins", "[S]\nk=1\n[S]\nk=2\nj=3\n", {{"", {}}, {"S", {{"k", "1"}}}}},
      {"CR, TAB and spaces", "[S]\r\n\ta b\t= some value \r\n", {{"", {}}, {"S", {{"ab", "some value"}}}}},
      {"quotes and backslashes stay", "p=\"C:\\x\"\n", {{"", {{"p", "\"C:\\x\""}}}}},
      {"header with blanks before", "  [ A b]x\nk=v\n", {{"", {}}, {" A b", {{"k", "v"}}}}},
      // A value holding brackets is no header: the key and those after it stay.
      {"brackets in values",
       "[CAMPAIGN]\nCP_URL=http://[::1]/a[1]\nTHANKS_URL=x\n",
       {{"", {}}, {"CAMPAIGN", {{"CP_URL", "http://[::1]/a[1]"}, {"THANKS_URL", "x"}}}}},
      {"unclosed bracket", "[open\nk=v\n", {{"", {{"k", "v"}}}}},
      // A "]" that is the second byte of a double-byte character does not close.
      {"trail byte ]", "[\x83\x5D]\nk=v\n", {{"", {}}, {"\x83\x5D", {{"k", "v"}}}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    CIniFile ini;
    ini.Parse(c.text);
    EXPECT_EQ(AllOf(ini), c.expected) << c.what;
  }
}

TEST(IniFileTest, TypedReads) {
  CIniFile ini;
  ini.Parse("[S]\nn= -12x\nabc=abc\nempty=\nbig=99999999999\n");
  EXPECT_EQ(ini.GetInt("S", "n"), -12);
  EXPECT_EQ(ini.GetInt("S", "missing"), 0);
  EXPECT_EQ(ini.GetInt("S", "empty", 7), 7);
  EXPECT_EQ(ini.GetInt("S", "abc", 7), 0);
  EXPECT_EQ(ini.GetInt("S", "big"), INT_MAX);
  EXPECT_TRUE(ini.GetBool("S", "n"));
  EXPECT_FALSE(ini.GetBool("S", "abc"));
  EXPECT_FALSE(ini.GetBool("S", "abc", true));
  EXPECT_TRUE(ini.GetBool("S", "missing", true));
  EXPECT_FALSE(ini.GetBool("S", "empty"));
  EXPECT_EQ(ini.GetString("S", "missing", "d"), "d");
  EXPECT_EQ(ini.GetString("S", "empty", "d"), "");
  EXPECT_EQ(ini.GetString("none", "n"), "");
  EXPECT_TRUE(ini.GetKeyNames("none").empty());
  ini.SetInt("T", "i", -5);
  ini.SetBool("T", "b", true);
  EXPECT_EQ(ini.GetString("T", "i"), "-5");
  EXPECT_EQ(ini.GetString("T", "b"), "1");
}

using IniFileFolderTest = TempFolderTest;

// What a saved file could not hold is refused, and nothing changes; what it
// can hold reads back the same after a save.
TEST_F(IniFileFolderTest, SetRefusesWhatTheFileCannotHold) {
  struct Case {
    const char* what;
    std::string section, key, value;
    int result;
  };
  const Case cases[] = {
      {"plain", "S", "k", "v", 0},
      {"inner blanks and brackets", "a b", "k", "x [y] = z", 0},
      {"a double-byte ] in a section", "\x83\x5D", "k", "v", 0},
      {"the top section", "", "k", "v", 0},
      {"empty value", "S", "k", "", 0},
      {"; in a value", "S", "k", "a;b", 1},
      {"leading blank", "S", "k", " v", 1},
      {"trailing blank", "S", "k", "v ", 1},
      {"newline in a value", "S", "k", "a\nb", 1},
      {"CR in a value", "S", "k", "a\rb", 1},
      {"tab in a value", "S", "k", "a\tb", 1},
      {"blank in a key", "S", "a b", "v", 1},
      {"= in a key", "S", "a=b", "v", 1},
      {"; in a key", "S", "a;b", "v", 1},
      {"a key read as a header", "S", "[k]", "v", 1},
      {"] in a section", "a]b", "k", "v", 1},
      {"newline in a section", "a\nb", "k", "v", 1},
  };
  for (const Case& c : cases) {
    CIniFile ini;
    EXPECT_EQ(ini.SetString(c.section, c.key, c.value), c.result) << c.what;
    if (c.result != 0) {
      EXPECT_TRUE(ini.GetSectionNames().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(ini.Save("set.ini"), 0);
    CIniFile reread;
    reread.Parse(ReadHost(Host("set.ini")));
    EXPECT_EQ(reread.GetKeyNames(c.section), std::vector<std::string>{c.key}) << c.what;
    EXPECT_EQ(reread.GetString(c.section, c.key, "missing"), c.value) << c.what;
  }
}

TEST_F(IniFileFolderTest, SaveLayoutAndRoundTrip) {
  CIniFile ini;
  ini.Parse("[A]\na=1\nlong=2\n");
  ini.SetString("", "top", "t");
  ASSERT_EQ(ini.Save("out.ini"), 0);
  const std::string saved = ReadHost(Host("out.ini"));
  EXPECT_EQ(saved, "top = t\r\n\r\n[A]\r\na    = 1\r\nlong = 2\r\n\r\n");
  EXPECT_EQ(ini.Save("no_folder\\out.ini"), 1);
  EXPECT_EQ(ini.Save(), 1);  // not opened under a name

  CIniFile* opened = CIniFile::Open("out.ini");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(AllOf(*opened), AllOf(ini));
  EXPECT_EQ(CIniFile::Open("out.ini"), opened);  // one object per name
  ASSERT_EQ(opened->Save(), 0);
  EXPECT_EQ(ReadHost(Host("out.ini")), saved);

  WriteHost("out.ini", "[B]\nk=v\n");
  ASSERT_EQ(opened->Reload(), 0);
  EXPECT_EQ(opened->GetString("B", "k"), "v");
  std::filesystem::remove(Host("out.ini"));
  EXPECT_EQ(opened->Reload(), 1);
  EXPECT_EQ(opened->GetString("B", "k"), "v");

  EXPECT_EQ(CIniFile::Open("missing.ini"), nullptr);
  CIniFile* created = CIniFile::Open("created.ini", true);
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->GetSectionNames().empty());
  EXPECT_TRUE(std::filesystem::exists(Host("created.ini")));
  CIniFile::CloseAll();
}

// A profile holds at most 16 MiB: a larger file (or a device that never
// ends) is refused and named in the error log, and a refused file is never
// replaced by an empty one, even when create is asked for.
TEST_F(IniFileFolderTest, FilesOverTheSizeLimitAreRefusedAndKept) {
  constexpr size_t kLimit = size_t{16} << 20;
  const std::string head = "[S]\nk=v\n";
  const std::string at_limit = head + std::string(kLimit - head.size(), ';');
  WriteHost("at_limit.ini", at_limit);
  WriteHost("over.ini", at_limit + ";");
  testing::ErrorLogCapture log;

  CIniFile* fits = CIniFile::Open("at_limit.ini");
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->GetString("S", "k"), "v");
  EXPECT_TRUE(log.lines().empty());

  for (const bool create : {false, true}) {
    EXPECT_EQ(CIniFile::Open("over.ini", create), nullptr) << create;
    EXPECT_EQ(std::filesystem::file_size(Host("over.ini")), kLimit + 1) << create;
  }
  EXPECT_EQ(CIniFile::Open("Z:\\dev\\zero", true), nullptr);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.lines()[0].find(Host("over.ini").string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[2].find("/dev/zero"), std::string::npos) << log.lines()[2];

  // A profile whose file grew past the limit keeps what it had.
  WriteHost("at_limit.ini", at_limit + ";");
  EXPECT_EQ(fits->Reload(), 1);
  EXPECT_EQ(fits->GetString("S", "k"), "v");
  CIniFile::CloseAll();
}

// A profile is a regular file: a named pipe (which a blocking open would
// wait on for ever), a folder or a device at its path is refused at once,
// named in the error log by its place on disk and never replaced, even when
// create is asked for.
TEST_F(IniFileFolderTest, WhatIsNoRegularFileIsRefusedAndKept) {
  ASSERT_TRUE(platform::test_support::MakeNamedPipe(Host("pipe.ini")));
  WriteHost("folder.ini/inside", "kept");
  struct Case {
    std::string name;
    std::filesystem::path host;
    std::filesystem::file_type type;
  };
  const Case cases[] = {
      {"pipe.ini", Host("pipe.ini"), std::filesystem::file_type::fifo},
      {"folder.ini", Host("folder.ini"), std::filesystem::file_type::directory},
      {"Z:\\dev\\null", "/dev/null", std::filesystem::file_type::character},
  };
  for (const Case& c : cases) {
    for (const bool create : {false, true}) {
      testing::ErrorLogCapture log;
      EXPECT_EQ(CIniFile::Open(c.name, create), nullptr) << c.name << " " << create;
      EXPECT_EQ(std::filesystem::symlink_status(c.host).type(), c.type) << c.name << " " << create;
      ASSERT_EQ(log.lines().size(), 1u) << c.name << " " << create;
      EXPECT_NE(log.lines()[0].find(c.host.string()), std::string::npos) << log.lines()[0];
    }
  }
  EXPECT_EQ(ReadHost(Host("folder.ini/inside")), "kept");

  // A profile whose file became a pipe keeps what it had.
  WriteHost("turned.ini", "[S]\nk=v\n");
  CIniFile* turned = CIniFile::Open("turned.ini");
  ASSERT_NE(turned, nullptr);
  std::filesystem::remove(Host("turned.ini"));
  ASSERT_TRUE(platform::test_support::MakeNamedPipe(Host("turned.ini")));
  EXPECT_EQ(turned->Reload(), 1);
  EXPECT_EQ(turned->GetString("S", "k"), "v");
  CIniFile::CloseAll();
}

}  // namespace
}  // namespace tamskGameSDK3rd
