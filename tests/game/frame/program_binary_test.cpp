#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/packer/archive_packer.h"
#include "game/frame/play_record_notices.h"
#include "game/frame/program_entry.h"
#include "platform/clock.h"
#include "platform/files/code_page.h"
#include "platform/test_support/named_pipe_test_support.h"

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
    for (const char* name : {"audio.kvd", "image.kvd", "param.kvd"}) Write(game_ / name, Archive());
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

  // A packed archive whose directory reads, of one member the game never
  // asks for.
  static std::string Archive() {
    std::string image, error;
    EXPECT_TRUE(kvdpack::BuildArchive({{"unused.bin", "x"}}, image, error)) << error;
    return image;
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

// A data file that is missing, or that is there but cannot be used (an
// archive whose directory does not read, a folder or a named pipe in a
// file's place), is told at once with the reinstall box, and the game ends.
TEST_F(ProgramBinaryTest, EachMissingOrBrokenDataFileGivesTheReinstallBoxAndNoPage) {
  const std::string box =
      "[" + platform::ShiftJisToUtf8(kCannotRunCaption) + "] " + platform::ShiftJisToUtf8(kBrokenFolderText) + "\n";
  using Path = std::filesystem::path;
  const auto missing = [](const Path&) {};
  const auto folder = [](const Path& path) { std::filesystem::create_directory(path); };
  const auto pipe = [](const Path& path) { ASSERT_TRUE(platform::test_support::MakeNamedPipe(path)); };
  const auto empty = [](const Path& path) { Write(path, ""); };
  const auto cut_short = [](const Path& path) {
    const std::string whole = Archive();
    Write(path, whole.substr(0, whole.size() - 1));
  };
  const struct {
    const char* name;
    const char* what;
    std::function<void(const Path&)> put;
  } cases[] = {
      {"audio.kvd", "missing", missing},   {"image.kvd", "missing", missing}, {"param.kvd", "missing", missing},
      {"config.ini", "missing", missing},  {"image.kvd", "cut short", cut_short}, {"audio.kvd", "empty", empty},
      {"param.kvd", "a folder", folder},   {"image.kvd", "a pipe", pipe},     {"config.ini", "a pipe", pipe},
      {"config.ini", "a folder", folder},
  };
  for (const auto& c : cases) {
    const Path path = game_ / c.name;
    const std::string saved = Read(path);
    std::filesystem::remove(path);
    c.put(path);
    EXPECT_EQ(RunGame("broken"), 0) << c.name << " " << c.what;
    const std::string errors = Errors("broken");
    EXPECT_EQ(Count(errors, box), 1) << c.name << " " << c.what << ": " << errors;
    EXPECT_EQ(Count(errors, "[open]"), 0) << c.name << " " << c.what;
    std::filesystem::remove_all(path);
    Write(path, saved);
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

// With no home to be found (no HOME, no XDG folders, no entry in the
// password database) there is nowhere to keep the single-instance lock or
// the records: the game says so and refuses to start, rather than run
// unguarded or keep records at the root.
TEST_F(ProgramBinaryTest, WithoutAnyHomeTheGameRefusesToStartAndSaysWhy) {
  if (std::system("test \"$(id -u)\" = 0") != 0) {
    GTEST_SKIP() << "only root can run the game as a user the password database does not know";
  }
  int stranger = 54321;
  while (std::system(("getent passwd " + std::to_string(stranger) + " > /dev/null").c_str()) == 0) ++stranger;
  const bool root_data_before = std::filesystem::exists("/.local/share/korvane_puzzle");
  const std::string file = (root_ / "homeless").string();
  // Bounded: a game that does start runs until it is ended.
  std::system(("cd / && timeout 60 env -i PATH=/usr/bin:/bin KV_PLATFORM=headless setpriv --reuid=" + std::to_string(stranger) +
               " --regid=" + std::to_string(stranger) + " --clear-groups '" + (game_ / "korvane_puzzle").string() +
               "' < /dev/null > /dev/null 2> '" + file + ".err'; echo $? > '" + file + ".code'")
                  .c_str());
  EXPECT_EQ(std::atoi(Read(root_ / "homeless.code").c_str()), 1) << Errors("homeless");
  const std::string box =
      "[" + platform::ShiftJisToUtf8(kCannotRunCaption) + "] " + platform::ShiftJisToUtf8(kNoLockText) + "\n";
  EXPECT_EQ(Count(Errors("homeless"), box), 1) << Errors("homeless");
  if (!root_data_before) {
    EXPECT_FALSE(std::filesystem::exists("/.local/share/korvane_puzzle"));
  }
}

// A play record of the wrong size, or a named pipe (which a blocking open
// would wait on for ever) or a folder where the record belongs, does not
// hold the start: the game comes up, tells that the record could not be
// read, has moved it aside whole, and ends on SIGTERM. Its standard error is
// UTF-8 and names the record and the copy by their places on disk.
TEST_F(ProgramBinaryTest, ADamagedRecordOrWhatIsNoFileAtItsPathIsMovedAsideAndTheGameStarts) {
  const std::filesystem::path drive = root_ / "data" / "korvane_puzzle" / "drives" / "c";
  const std::string notice = "[" + platform::ShiftJisToUtf8(kDamagedRecordCaption) + "] ";
  using Path = std::filesystem::path;
  const struct {
    const char* name;
    std::function<void(const Path&)> put;
    const char* what;  // as the log line calls the damage
    std::filesystem::file_type kept;
  } cases[] = {
      {"short", [](const Path& path) { Write(path, "short"); }, "大きさ", std::filesystem::file_type::regular},
      {"pipe", [](const Path& path) { ASSERT_TRUE(platform::test_support::MakeNamedPipe(path)); }, "種類",
       std::filesystem::file_type::fifo},
      {"folder", [](const Path& path) { std::filesystem::create_directories(path / "inside"); }, "種類",
       std::filesystem::file_type::directory},
  };
  for (const auto& c : cases) {
    const std::string name = c.name;
    std::filesystem::create_directories(drive);
    c.put(drive / "kvv_play.dat");
    const std::string pid = StartGame(name);
    ASSERT_NE(pid, "") << Errors(name);
    for (int i = 0; i < 2000 && Count(Errors(name), notice) == 0; ++i) Sleep(10);
    EXPECT_EQ(Count(Errors(name), notice), 1) << name << ": " << Errors(name);
    EXPECT_EQ(std::filesystem::symlink_status(drive / "kvv_play.dat.1.bad").type(), c.kept) << name;
    const std::string logged = "LoadPlayRecord " + (drive / "kvv_play.dat").string() +
                               platform::ShiftJisToUtf8(std::string("の") + c.what + "が不正、") +
                               (drive / "kvv_play.dat.1.bad").string() + platform::ShiftJisToUtf8("へ移動") + "\n";
    EXPECT_EQ(Count(Errors(name), logged), 1) << name << ": " << Errors(name);
    std::system(("kill -TERM " + pid).c_str());
    EXPECT_EQ(WaitForGame(name), 0) << name;
    EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 '" + (root_ / (name + ".err")).string() + "' > /dev/null").c_str()),
              0)
        << name << ": standard error is no UTF-8";
    std::filesystem::remove_all(drive);
    std::filesystem::remove_all(root_ / "run");
  }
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
