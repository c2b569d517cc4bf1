// The error log's standard-error sink: the program's Shift_JIS text comes
// out as UTF-8 lines, a byte that is no Shift_JIS spoils only itself, and
// the sink works until the process ends.
#include "game/frame/standard_error_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace app {
namespace {

// The bytes of a UTF-8 literal (narrow literals are Shift_JIS).
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

class StandardErrorLogTest : public ::testing::Test {
 protected:
  // All that the sink has written so far.
  std::string Written() {
    std::fflush(stream_.get());
    std::rewind(stream_.get());
    std::string text;
    char buffer[512];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream_.get())) > 0;) text.append(buffer, got);
    return text;
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_{std::tmpfile(), std::fclose};
  CStandardErrorLog log_{stream_.get()};
};

TEST_F(StandardErrorLogTest, EachTextIsOneUtf8Line) {
  struct Case {
    std::string shift_jis;
    std::string utf8;
  };
  const Case cases[] = {
      {"LoadPlayRecord /root/.local/share/korvane_puzzle/drives/c/kvv_play.datの大きさが不正、"
       "/root/.local/share/korvane_puzzle/drives/c/kvv_play.dat.1.badへ移動",
       Utf8(u8"LoadPlayRecord /root/.local/share/korvane_puzzle/drives/c/kvv_play.datの大きさが不正、"
            u8"/root/.local/share/korvane_puzzle/drives/c/kvv_play.dat.1.badへ移動")},
      {"ｶﾀｶﾅ①", Utf8(u8"ｶﾀｶﾅ①")},
      // Finished text: a '%' is never taken as a format.
      {"100%sの%d", Utf8(u8"100%sの%d")},
      {"", ""},
  };
  std::string expected;
  for (const Case& c : cases) {
    log_.Out(c.shift_jis);
    expected += c.utf8 + "\n";
  }
  log_.Out(-42);
  EXPECT_EQ(Written(), expected + "-42\n");
}

// A byte that begins no character becomes U+FFFD and the rest of the line
// follows it: a lead byte at the end or before a byte that cannot trail it,
// a byte that code page 932 leaves undefined.
TEST_F(StandardErrorLogTest, ABrokenByteIsReplacedAndTheLineKept) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string shift_jis;
    std::string utf8;
  };
  const Case cases[] = {
      {"LoadPlayRecord C:\\kvv_play.dat\x81", "LoadPlayRecord C:\\kvv_play.dat" + replacement},
      {"\x81 then 点", replacement + " then " + Utf8(u8"点")},
      {"点\xA0点", Utf8(u8"点") + replacement + Utf8(u8"点")},
      {"\xFF\xFF", replacement + replacement},
  };
  std::string expected;
  for (const Case& c : cases) {
    log_.Out(c.shift_jis);
    expected += c.utf8 + "\n";
  }
  EXPECT_EQ(Written(), expected);
}

// A static destructor logs after the exiting main thread has destroyed its
// own objects: its line still comes out whole, and the program ends normally.
TEST(StandardErrorLogAtExit, ALineLoggedByAStaticDestructorComesOut) {
  std::random_device seed;
  const std::string base =
      (std::filesystem::temp_directory_path() / ("kv_exit_log_" + std::to_string(seed()))).string();
  std::system(("'" KV_EXIT_LOG_BINARY "' 2> '" + base + ".err'; echo $? > '" + base + ".code'").c_str());
  const auto read = [&base](const char* suffix) {
    std::ifstream in(base + suffix, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(base + suffix);
    return text;
  };
  const std::string errors = read(".err");
  EXPECT_EQ(read(".code"), "0\n");
  EXPECT_EQ(errors, Utf8(u8"実行中の記録：メイン\n終了時の記録：静的オブジェクト\n"));
}

}  // namespace
}  // namespace app
