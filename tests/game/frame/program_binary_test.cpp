#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/frame/program_entry.h"
#include "platform/clock.h"
#include "platform/files/code_page.h"

namespace app {
namespace {

// The game itself, copied into a folder of its own beside data files of the
// test's choosing, run headless with its own per-user folders.
class ProgramBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kv_game_" + std::to_string(seed()));
    game_ = root_ / "game";
    std::filesystem::create_directories(game_ / "param");
    std::filesystem::copy_file(KV_GAME_BINARY, game_ / "korvane_puzzle");
    for (const char* name : {"audio.kvd", "image.kvd", "param.kvd"}) Write(game_ / name, "");
    Write(game_ / "config.ini", "[CAMPAIGN]\nTHANKS_URL=thanks.html\n");
    Write(game_ / "param" / "param.txt", "HAIPAIOUT=OFF;");
  }
  // A game that a failed test left running is ended.
  void TearDown() override {
    for (const std::string& name : started_) {
      const int pid = std::atoi(Read(root_ / (name + ".pid")).c_str());
      if (pid > 0 && Read(root_ / (name + ".code")).empty()) {
        std::system(("kill -KILL " + std::to_string(pid)).c_str());
        WaitForGame(name);
      }
    }
    std::filesystem::remove_all(root_);
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
  // The command that runs the game with its output into `name`.err, its
  // process id into `name`.pid and its exit code into `name`.code.
  // `platform` sets the window layer's environment.
  std::string Command(const std::string& name, const std::string& platform = "KV_PLATFORM=headless") const {
    const std::string run = (root_ / "run").string();
    const std::string file = (root_ / name).string();
    return "mkdir -p -m 700 '" + run + "'; " + platform + " XDG_RUNTIME_DIR='" + run + "' XDG_DATA_HOME='" +
           (root_ / "data").string() + "' '" + (game_ / "korvane_puzzle").string() + "' < /dev/null > /dev/null 2> '" +
           file + ".err' & echo $! > '" + file + ".pid'; wait $!; echo $? > '" + file + ".code'";
  }
  // Runs the game to its end; its exit code.
  int RunGame(const std::string& name, const std::string& platform = "KV_PLATFORM=headless") {
    std::system(Command(name, platform).c_str());
    return std::atoi(Read(root_ / (name + ".code")).c_str());
  }
  // Starts the game in the background; answers its process id once its
  // activation socket exists, or "" when it does not come within 20 s.
  std::string StartGame(const std::string& name) {
    started_.push_back(name);
    std::system(("(" + Command(name) + ") < /dev/null > /dev/null 2>&1 &").c_str());
    for (int i = 0; i < 2000; ++i) {
      if (std::filesystem::exists(root_ / "run" / "korvane_puzzle" / "KORVANE_PUZZLE.sock")) {
        const int pid = std::atoi(Read(root_ / (name + ".pid")).c_str());
        return pid > 0 ? std::to_string(pid) : "";
      }
      Sleep(10);
    }
    return "";
  }
  // Waits up to twenty seconds for the game started as `name` to end; its
  // exit code, or -1.
  int WaitForGame(const std::string& name) {
    for (int i = 0; i < 2000; ++i) {
      const std::string code = Read(root_ / (name + ".code"));
      if (!code.empty()) return std::atoi(code.c_str());
      Sleep(10);
    }
    return -1;
  }
  std::string Errors(const std::string& name) const { return Read(root_ / (name + ".err")); }

  std::filesystem::path root_;
  std::filesystem::path game_;
  std::vector<std::string> started_;
};

TEST_F(ProgramBinaryTest, EachMissingDataFileGivesTheReinstallBoxAndNoPage) {
  const std::string box =
      "[" + platform::ShiftJisToUtf8(kCannotRunCaption) + "] " + platform::ShiftJisToUtf8(kBrokenFolderText) + "\n";
  for (const char* name : {"audio.kvd", "image.kvd", "param.kvd", "config.ini"}) {
    const std::string saved = Read(game_ / name);
    std::filesystem::remove(game_ / name);
    EXPECT_EQ(RunGame("missing"), 0) << name;
    const std::string errors = Errors("missing");
    EXPECT_EQ(Count(errors, box), 1) << name << ": " << errors;
    EXPECT_EQ(Count(errors, "[open]"), 0) << name;
    Write(game_ / name, saved);
  }
}

TEST_F(ProgramBinaryTest, WithoutADisplayTheGameSaysSoAndEnds) {
  // No X server answers at display 9999; SDL would fall back to a driver
  // that shows nothing. The system's D-Bus library, which SDL's probe loads,
  // keeps a buffer to the end, so leak checking is off for this run.
  EXPECT_EQ(RunGame("nodisplay",
                    "ASAN_OPTIONS=detect_leaks=0 KV_PLATFORM=sdl DISPLAY=:9999 WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy"),
            1);
  EXPECT_NE(Errors("nodisplay").find("needs a display"), std::string::npos) << Errors("nodisplay");
}

TEST_F(ProgramBinaryTest, SecondCopyRaisesTheFirstAndEndsWithOneAndAQuitOpensTheThanksPageOnce) {
  const std::string pid = StartGame("first");
  ASSERT_NE(pid, "") << Errors("first");
  EXPECT_EQ(RunGame("second"), 1);
  EXPECT_EQ(Count(Errors("second"), "["), 0) << Errors("second");
  // The first copy's window was raised: it says so without a screen.
  for (int i = 0; i < 200 && Count(Errors("first"), "[raise]") == 0; ++i) Sleep(10);
  EXPECT_EQ(Count(Errors("first"), "[raise] " + platform::ShiftJisToUtf8("Korvane麻雀思牌塾3")), 1) << Errors("first");

  // A session's end quits through the scene manager and the exit steps.
  std::system(("kill -TERM " + pid).c_str());
  EXPECT_EQ(WaitForGame("first"), 0);
  EXPECT_EQ(Count(Errors("first"), "[open] https://korvane-puzzle.invalid/thanks.html\n"), 1) << Errors("first");
}

TEST_F(ProgramBinaryTest, ProcessorFaultIsReportedAndEndsTheGame) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers keep their own fault handlers";
#else
  const std::string pid = StartGame("faulting");
  ASSERT_NE(pid, "") << Errors("faulting");
  std::system(("kill -SEGV " + pid).c_str());
  EXPECT_EQ(WaitForGame("faulting"), 3);
  EXPECT_EQ(Count(Errors("faulting"), "[open]"), 0);
  const std::string report = Read(root_ / "data" / "korvane_puzzle" / "drives" / "c" / "exception.txt");
  EXPECT_EQ(report.rfind("----------------------\n例外を検出しました（描画系）\nバージョン：1570 (Jul 31 2008 18:32:12)\n", 0),
            0u)
      << report;
  EXPECT_NE(report.find("例外コード：c0000005\n例外フラグ：0\n例外発生アドレス："), std::string::npos);
#endif
}

}  // namespace
}  // namespace app
