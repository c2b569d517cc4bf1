/*
 * Tests the parameter text reader and the tables built on it. ParseParamText turns key=value; text
 * into a ParamTexts map, and returns a tag only when a <<TAG block is left open. LeadingNumber
 * reads the integer at the start of a value. ParamTable loads plain or zlib-compressed files into
 * one map in which a later key wins. The process-wide GetParam functions load on their first
 * lookup and are emptied by ClearParamTables.
 */
#include "game/frame/param_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "sdk/core/exceptions.h"
#include "sdk/file/zlib_buffer.h"
// The folder fixture before the log capture, whose namespace "testing"
// would hide GoogleTest's inside the fixture.
#include "tests/sdk/file/temp_folder_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app {
namespace {

using tamskGameSDK3rd::TempFolderTest;
using tamskGameSDK3rd::testing::ErrorLogCapture;

// The text goes through StripControlBytes before ParseParamText. A returned tag means a block was
// left open, so any value fails the test and prints the text.
ParamTexts Parse(const std::string& file_text) {
  ParamTexts texts;
  EXPECT_FALSE(ParseParamText(StripControlBytes(file_text), texts).has_value()) << file_text;
  return texts;
}

TEST(ParamTextTest, Syntax) {
  struct Case {
    const char* what;
    std::string text;
    ParamTexts expected;
  };
  // Outside quotes and blocks, blanks and line feeds drop out of keys and values alike, so "KEY A
  // = 1 2\n 3" gives the key "KEYA" with the value "123".
  const Case cases[] = {
      {"blanks and line feeds dropped", "KEY A = 1 2\n 3 ;", {{"KEYA", "123"}}},
      {"blanks kept in a literal", "a = \" 1 2 \";", {{"a", " 1 2 "}}},
      {"pieces join", "a = x\"y z\"w;", {{"a", "xy zw"}}},
      {"a second value replaces the first", "a=1;2;", {{"a", "2"}}},
      {"text after the last ; is no entry", "a=1;b=2", {{"a", "1"}}},
      {"comments", "// a=0;\nb=1; // c=2;\nd=e/f;", {{"b", "1"}, {"d", "e/f"}}},
      {"block, leading empty lines lost",
       "A = <<END\n\n\nline 1\n  line 2\nEND;",
       {{"A", "line 1\n  line 2"}}},
      {"nothing has meaning inside a block",
       "A=<<TAG\n\"q\" //x <<Y =;\nTAG ;B=1;",
       {{"A", "\"q\" //x <<Y =;"}, {"B", "1"}}},
      {"the tag line loses its blanks", "A=<< E N D \nx\nEND;", {{"A", "x"}}},
      {"a block joins the pieces around it", "A=a<<E\nb\nE\"c\";", {{"A", "abc"}}},
      {"a block of empty lines is empty", "A=<<E\n\nE;B=2;", {{"A", ""}, {"B", "2"}}},
      {"CR LF reads as LF", "A=<<E\r\nx\r\ny\r\nE\r\n;\r\nB\t=\t2;", {{"A", "x\ny"}, {"B", "2"}}},
      {"Shift_JIS text", "名前=\"麻雀 思牌塾\";", {{"名前", "麻雀 思牌塾"}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.what;
}

TEST(ParamTextTest, AnOpenBlockKeepsWhatCameBefore) {
  struct Case {
    std::string text;
    std::string tag;
  };
  // Each text leaves block b open, since "EN" is not the tag END. The parser answers with the
  // awaited tag and keeps only the entries finished before the block, so c=2 inside it never
  // becomes an entry.
  const Case cases[] = {
      {"a=1;b=<<END\nx;\nc=2;\nEN", "END"},
      {"a=1;b=<<END", "END"},
      {"a=1;b=<<END\n\n", "END"},
  };
  for (const Case& c : cases) {
    ParamTexts texts;
    EXPECT_EQ(ParseParamText(c.text, texts), std::optional<std::string>(c.tag)) << c.text;
    EXPECT_EQ(texts, (ParamTexts{{"a", "1"}})) << c.text;
  }
}

TEST(ParamTextTest, LeadingNumberReadsAsAtoiWithinTheIntRange) {
  struct Case {
    const char* text;
    int expected;
  };
  // Digits past the int range clamp rather than wrap: "99999999999" gives INT_MAX and the long
  // negative gives INT_MIN. Text with no leading number gives 0.
  const Case cases[] = {
      {"12", 12},          {"-7px", -7},        {"+5", 5},           {" 3", 3},
      {"0", 0},            {"abc", 0},          {"", 0},             {"2147483647", INT_MAX},
      {"99999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.expected) << c.text;
}

class ParamTableTest : public TempFolderTest {
 protected:
  // The deflated bytes, exactly size long, become a string so that a test can write them as a file
  // the table has to inflate.
  static std::string Compressed(const std::string& text) {
    size_t size = 0;
    const auto marked = tamskGameSDK3rd::DeflateBuffer(size, text.data(), text.size());
    return std::string(marked.get(), size);
  }
};

TEST_F(ParamTableTest, FilesLoadInOrderAndALaterKeyWins) {
  WriteHost("param/param.txt", "A=param;B=b;ZERO=0;WORD=x1;NUM=-12dots;");
  WriteHost("param/result.txt", Compressed("A=result;C=\"c c\";"));
  WriteHost("param/message.txt", "A=message;");
  // The three files load in the order param, result, message, so A ends as "message". A missing
  // key reads as "" and GetInt of "x1" reads as 0, while "-12dots" reads as -12.
  ParamTable table;
  table.Load();
  EXPECT_TRUE(table.IsLoaded());
  EXPECT_EQ(table.GetString("A"), "message");
  EXPECT_EQ(table.GetString("B"), "b");
  EXPECT_EQ(table.GetString("C"), "c c");
  EXPECT_EQ(table.GetString("MISSING"), "");
  EXPECT_EQ(table.GetString("ZERO"), "0");
  EXPECT_EQ(table.GetInt("ZERO"), 0);
  EXPECT_EQ(table.GetInt("WORD"), 0);
  EXPECT_EQ(table.GetInt("NUM"), -12);

  WriteHost("param/param.txt", "A=again;");
  table.Load();  // once loaded, never again
  EXPECT_EQ(table.GetString("A"), "message");
  // Clear empties the values, but the table still counts as loaded.
  table.Clear();
  EXPECT_EQ(table.GetString("B"), "");
  EXPECT_EQ(table.GetInt("NUM"), 0);
  EXPECT_TRUE(table.IsLoaded());
}

TEST_F(ParamTableTest, ACompressedTextEndsAtItsFirstZeroByte) {
  // The inflated text is nine bytes with a zero after "A=1;", so B=2 is never parsed.
  WriteHost("p.txt", Compressed(std::string("A=1;\0B=2;", 9)));
  ParamTable table;
  table.LoadFile("p.txt");
  EXPECT_EQ(table.GetString("A"), "1");
  EXPECT_EQ(table.GetString("B"), "");
}

TEST_F(ParamTableTest, AnOpenBlockIsLoggedWithTheFileAndTag) {
  // The HAIPAI block never closes. A keeps its value, and exactly one error line names both the
  // file and the tag.
  WriteHost("p.txt", "A=1;B=<<HAIPAI\nC=2;\n");
  ErrorLogCapture log;
  ParamTable table;
  table.LoadFile("p.txt");
  EXPECT_EQ(table.GetString("A"), "1");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("p.txt"), std::string::npos);
  EXPECT_NE(log.lines()[0].find("HAIPAI"), std::string::npos);
}

TEST_F(ParamTableTest, ACompressedFileThatDoesNotInflateEndsTheProgramNamingIt) {
  // The message of the thrown CRuntimeException and the single log line both name the path as the
  // caller gave it, backslash included.
  WriteHost("param/bad.txt", std::string("\x01not zlib at all", 16));
  ErrorLogCapture log;
  ParamTable table;
  try {
    table.LoadFile("param\\bad.txt");
    FAIL() << "no exception";
  } catch (const tamskGameSDK3rd::OKR::CRuntimeException& e) {
    EXPECT_NE(e.GetMessageText().find("param\\bad.txt"), std::string::npos);
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("param\\bad.txt"), std::string::npos);
}

// The process-wide table loads on the first lookup; this is the only test
// that looks it up.
TEST_F(ParamTableTest, ProcessWideLookups) {
  // Bracketed keys are found through the At and Sub forms, which build the bracket, and through
  // the whole key. K[3] holds text, so GetParamIntAt reads 0.
  WriteHost("param/param.txt", "K[-1]=minus;K[3]=three;N[sub]=42;S[sub]=text;");
  EXPECT_EQ(GetParamStringAt("K", -1), "minus");
  EXPECT_EQ(GetParamStringAt("K", 3), "three");
  EXPECT_EQ(GetParamIntAt("K", 3), 0);
  EXPECT_EQ(GetParamIntSub("N", "sub"), 42);
  EXPECT_EQ(GetParamInt("N[sub]"), 42);
  EXPECT_EQ(GetParamStringSub("S", "sub"), "text");
  ClearParamTables();
  EXPECT_EQ(GetParamString("K[3]"), "");
  EXPECT_EQ(GetParamInt("N[sub]"), 0);
}

}  // namespace
}  // namespace app
