// The boxes' texts about the record file: a failed save names its reason
// and where the record lives, and says that the examination was not added;
// a damaged file names where it was put, or that it stayed.
#include "game/frame/play_record_notices.h"

#include <gtest/gtest.h>

#include "platform/files/code_page.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

using PlayRecordNoticesTest = UserDataTest;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(PlayRecordNoticesTest, AFailedSaveNamesItsReasonAndTheRecordsPlace) {
  struct Case {
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {1, "フォルダが書き込み禁止"},       {2, "ディスクの空き容量が足りない"},
      {3, "ディスクの空き容量が足りない"}, {4, "ディスクの空き容量が足りない"},
      {5, "置き換えられませんでした"},     {9, "ファイルを書き込めませんでした。"},
  };
  const std::string place = platform::Utf8ToShiftJis(Host(PlayRecordPath()).string());
  for (const Case& c : cases) {
    const std::string text = SaveFailedText({c.code});
    EXPECT_EQ(text.rfind("成績を保存できませんでした。\n", 0), 0u) << c.code;
    EXPECT_TRUE(Holds(text, c.reason)) << c.code;
    EXPECT_TRUE(Holds(text, place)) << c.code;
    EXPECT_TRUE(Holds(text, "今回の試験は成績に加えていません。これまでに保存された成績はそのまま残っています。"))
        << c.code;
  }
}

TEST_F(PlayRecordNoticesTest, ADamagedFileNamesWhereItIs) {
  EXPECT_EQ(DamagedRecordText({}), "");
  const std::string moved = DamagedRecordText({true, DamagedPlayRecordPath(2)});
  EXPECT_TRUE(Holds(moved, platform::Utf8ToShiftJis(Host(DamagedPlayRecordPath(2)).string())));
  EXPECT_TRUE(Holds(moved, "移してあります"));
  const std::string stayed = DamagedRecordText({true, ""});
  EXPECT_TRUE(Holds(stayed, platform::Utf8ToShiftJis(Host(PlayRecordPath()).string())));
  EXPECT_TRUE(Holds(stayed, "置き換えられます"));
}

}  // namespace
}  // namespace app
