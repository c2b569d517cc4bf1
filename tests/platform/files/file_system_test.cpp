#include "platform/files/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include "platform/files/file_replace.h"
#include "platform/files/kept_folder_walks.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv_fs_XXXXXX";
    root_ = mkdtemp(pattern);
    const char* data_home = std::getenv("XDG_DATA_HOME");
    saved_data_home_ = data_home != nullptr ? data_home : "";
    had_data_home_ = data_home != nullptr;
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override {
    if (had_data_home_) setenv("XDG_DATA_HOME", saved_data_home_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    fs::remove_all(root_);
  }
  // The Windows form of a path below the test folder.
  std::string Win(const std::string& relative) { return FromHostPath(root_.string()) + "\\" + relative; }

  fs::path root_;
  std::string saved_data_home_;
  bool had_data_home_ = false;
};

TEST_F(FileSystemTest, PathMapping) {
  const std::string drive_c = (root_ / "data/korvane_puzzle/drives/c").string();
  struct Case {
    std::string windows, host;
  };
  const Case cases[] = {
      {"Z:\\usr\\lib", "/usr/lib"},
      {"z:/usr/./lib/", "/usr/lib"},
      {"Z:\\usr\\..\\..\\..\\etc", "/etc"},
      {"\\usr\\lib", "/usr/lib"},
      {"C:\\game\\a.txt", drive_c + "/game/a.txt"},
      {"c:\\..\\..\\x", drive_c + "/x"},  // never above the drive root
      {"C:", drive_c},
      {"rel\\dir/f", "rel/dir/f"},
      {"\\\\server\\share\\f", ""},
      // The second byte of 0x95 0x5C is no separator; the name is UTF-8 on disk.
      {"Z:\\tmp\\\x95\x5C\\x", "/tmp/\xE8\xA1\xA8/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.windows), c.host) << c.windows;
  EXPECT_TRUE(fs::is_directory(drive_c));
  EXPECT_EQ(FromHostPath(drive_c + "/game/a.txt"), "C:\\game\\a.txt");
  EXPECT_EQ(FromHostPath("/tmp/\xE8\xA1\xA8/x"), "Z:\\tmp\\\x95\x5C\\x");
  EXPECT_EQ(FromHostPath("/"), "Z:\\");
  EXPECT_EQ(FromHostPath(drive_c), "C:\\");  // a drive folder is its root
}

TEST_F(FileSystemTest, NamesAreFoundInAnyCase) {
  fs::create_directories(root_ / "Image" / "UI");
  WriteBytes(root_ / "Image" / "UI" / "A.psd", "x");
  EXPECT_EQ(ToHostPath(Win("image\\ui\\a.PSD")), (root_ / "Image/UI/A.psd").string());
  EXPECT_TRUE(FileExists(Win("IMAGE\\Ui\\a.psd")));
  EXPECT_FALSE(FileExists(Win("image\\ui")));  // a folder is no file
  // A new file keeps its own name inside the matched folders.
  EXPECT_EQ(ToHostPath(Win("image\\ui\\New.txt")), (root_ / "Image/UI/New.txt").string());
  FILE* existing = OpenFile(Win("IMAGE\\UI\\A.PSD"), "wb");
  ASSERT_NE(existing, nullptr);
  fclose(existing);
  EXPECT_EQ(fs::file_size(root_ / "Image/UI/A.psd"), 0u);
  EXPECT_EQ(OpenFile(Win("image"), "rb"), nullptr);
}

// A folder's listing is kept once the folder has settled, and every change
// to it after that, by the game or from outside, is seen at the next lookup.
TEST_F(FileSystemTest, KeptListingsFollowChangesToTheFolder) {
  fs::create_directories(root_ / "Image");
  WriteBytes(root_ / "Image" / "A.bmp", "x");
  struct stat folder;
  ASSERT_EQ(stat((root_ / "Image").c_str(), &folder), 0);
  // Listings of a folder that changed within the last second are not kept.
  while (std::time(nullptr) <= folder.st_ctim.tv_sec + 1) {
    EXPECT_EQ(ToHostPath(Win("image\\a.BMP")), (root_ / "Image/A.bmp").string());
    usleep(50'000);
  }
  EXPECT_EQ(ToHostPath(Win("image\\a.BMP")), (root_ / "Image/A.bmp").string());  // kept now
  FILE* made = CreateNewFile(Win("Image\\B.bmp"));
  ASSERT_NE(made, nullptr);
  fclose(made);
  EXPECT_EQ(ToHostPath(Win("IMAGE\\b.bmp")), (root_ / "Image/B.bmp").string());
  fs::rename(root_ / "Image" / "A.bmp", root_ / "Image" / "C.bmp");
  EXPECT_EQ(ToHostPath(Win("image\\a.bmp")), (root_ / "Image/a.bmp").string());  // not found
  EXPECT_EQ(ToHostPath(Win("image\\c.BMP")), (root_ / "Image/C.bmp").string());
  EXPECT_TRUE(DeleteFile(Win("image\\b.BMP")));
  EXPECT_FALSE(FileExists(Win("image\\B.bmp")));
}

// Within a KeptFolderWalks, each change the game makes to a folder through
// the layer, on any thread, is seen by the next lookup; a change made from
// outside is seen once the scope ends.
TEST_F(FileSystemTest, KeptFolderWalksFollowTheGamesChanges) {
  const std::string saved = GetCurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(Win("")));
  const std::string here = ToHostPath(Win(""));
  struct Step {
    const char* change;
    std::function<void()> make;
    std::string windows, host;
  };
  const auto nothing = [] {};
  const auto write = [this](const char* name) {
    return [this, name] {
      FILE* file = OpenFile(Win(name), "wb");
      ASSERT_NE(file, nullptr);
      fclose(file);
    };
  };
  const Step steps[] = {
      {"none yet", nothing, Win("image\\ui\\a.psd"), here + "/image/ui/a.psd"},
      {"folders made", [this] { ASSERT_TRUE(CreateDirectory(Win("Image"))); }, Win("image\\ui\\a.psd"),
       here + "/Image/ui/a.psd"},
      {"a folder made below", [this] { ASSERT_TRUE(CreateDirectory(Win("IMAGE\\UI"))); },
       Win("image\\ui\\a.psd"), here + "/Image/UI/a.psd"},
      {"a file written", write("image\\ui\\A.psd"), Win("image\\ui\\a.PSD"), here + "/Image/UI/A.psd"},
      {"the folder renamed", [this] { ASSERT_TRUE(MoveFileExA(Win("image").c_str(), Win("Pictures").c_str(), 0)); },
       Win("image\\ui\\a.psd"), here + "/image/ui/a.psd"},
      {"none since", nothing, Win("PICTURES\\ui\\a.psd"), here + "/Pictures/UI/A.psd"},
      {"a file replaced under another name",
       [&] {
         write("pictures\\ui\\b.psd")();
         ASSERT_TRUE(DeleteFile(Win("pictures\\ui\\a.psd")));
         ASSERT_TRUE(MoveFileExA(Win("pictures\\ui\\b.psd").c_str(), Win("pictures\\ui\\a.psd").c_str(), 0));
       },
       Win("PICTURES\\ui\\A.psd"), here + "/Pictures/UI/a.psd"},
      {"none yet, relative", nothing, "ui\\a.psd", "ui/a.psd"},
      {"a new current folder", [this] { ASSERT_TRUE(SetCurrentDirectory(Win("pictures"))); }, "ui\\a.psd",
       "UI/a.psd"},
      {"none yet", nothing, Win("sound\\a.wav"), here + "/sound/a.wav"},
      {"a folder made on another thread",
       [this] { std::thread([this] { EXPECT_TRUE(CreateDirectory(Win("Sound"))); }).join(); },
       Win("sound\\a.wav"), here + "/Sound/a.wav"},
      {"none yet", nothing, Win("music\\a.mid"), here + "/music/a.mid"},
      {"a folder made from outside", [this] { fs::create_directory(root_ / "Music"); }, Win("music\\a.mid"),
       here + "/music/a.mid"},
  };
  {
    const KeptFolderWalks kept;
    for (const Step& step : steps) {
      step.make();
      EXPECT_EQ(ToHostPath(step.windows), step.host) << step.change;
    }
  }
  EXPECT_EQ(ToHostPath(Win("music\\a.mid")), here + "/Music/a.mid");
  ASSERT_TRUE(SetCurrentDirectory(saved));
}

// Names an attacker may hand the layer: each maps to the host path given,
// or ("") is refused, and none reaches outside where the name says.
TEST_F(FileSystemTest, HostileNames) {
  const std::string drive_c = (root_ / "data/korvane_puzzle/drives/c").string();
  const std::string longest(kMaxPathLength - 3, 'a');
  struct Case {
    const char* what;
    std::string windows, host;
  };
  const Case cases[] = {
      {"a name ends at its first NUL", "C:\\..\0\\..\\..\\etc"s, drive_c},
      {"NUL inside a name", "Z:\\tmp\\a\0b"s, "/tmp/a"},
      {"a lead byte before a slash", "C:\\\x81/x", ""},
      {"a lead byte before a slash, deeper", "C:\\game\\\x95/..\\..\\x", ""},
      {"the longest name", "C:\\" + longest, drive_c + "/" + longest},
      {"one byte longer", "C:\\" + longest + "a", ""},
      {"4,000 folder levels", [] {
         std::string deep = "C:";
         for (int i = 0; i < 4000; ++i) deep += "\\d";
         return deep;
       }(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.windows), c.host) << c.what;
  EXPECT_EQ(OpenFile("C:\\\x81/x", "wb"), nullptr);
  EXPECT_FALSE(fs::exists(drive_c + "/\x81"));

  // The current directory stays at the drive root.
  const std::string saved = GetCurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory("C:\\..\0.."s));
  EXPECT_EQ(GetCurrentDirectory(), "C:\\");
  ASSERT_TRUE(SetCurrentDirectory(saved));
}

// A drive folder is the whole world of its drive: symbolic links inside it
// are followed while they stay inside, and a path that a link leads out of
// it is refused as ".." above its root is.
TEST_F(FileSystemTest, DriveFolderLinksThatLeadOutAreRefused) {
  const fs::path drive_c = ToHostPath("C:\\");
  ASSERT_FALSE(drive_c.empty());
  fs::create_directories(root_ / "outside");
  WriteBytes(root_ / "outside/secret", "secret");
  fs::create_directories(drive_c / "sub");
  WriteBytes(drive_c / "sub/f", "inside");
  fs::create_directory_symlink(root_ / "outside", drive_c / "out");
  fs::create_symlink(root_ / "outside/secret", drive_c / "secret_link");
  fs::create_symlink(root_ / "outside/new", drive_c / "dangling_out");
  fs::create_directory_symlink("..", drive_c / "up");
  fs::create_directory_symlink("sub", drive_c / "in");
  for (const char* refused : {"C:\\out\\secret", "C:\\secret_link", "C:\\dangling_out", "C:\\up\\d\\x",
                              "C:\\out\\new"}) {
    EXPECT_EQ(ToHostPath(refused), "") << refused;
    EXPECT_EQ(OpenFile(refused, "rb"), nullptr) << refused;
  }
  EXPECT_EQ(OpenFile("C:\\out\\new", "wb"), nullptr);
  EXPECT_EQ(OpenFile("C:\\dangling_out", "wb"), nullptr);
  EXPECT_FALSE(fs::exists(root_ / "outside/new"));
  EXPECT_EQ(ToHostPath("C:\\in\\f"), (drive_c / "in/f").string());
  EXPECT_EQ(ToHostPath("C:\\in\\..\\sub\\f"), (drive_c / "sub/f").string());

  // The data home itself may be a link: the drive folder is where it leads.
  fs::create_directory_symlink(root_ / "data", root_ / "data_link");
  setenv("XDG_DATA_HOME", (root_ / "data_link").c_str(), 1);
  EXPECT_EQ(ToHostPath("C:\\in\\f"), (root_ / "data_link/korvane_puzzle/drives/c/in/f").string());
  EXPECT_EQ(ToHostPath("C:\\out\\secret"), "");
}

// Folders found in another case, level after level, three hundred deep.
TEST_F(FileSystemTest, DeepNamesResolveInAnyCase) {
  const std::string base = Win("");
  fs::path host = root_;
  std::string windows = base;
  for (int level = 0; level < 300; ++level) {
    host /= "Ab";
    windows += "aB\\";
  }
  fs::create_directories(host);
  WriteBytes(host / "F", "x");
  EXPECT_EQ(ToHostPath(windows + "f"), (host / "F").string());
}

TEST_F(FileSystemTest, TextModeWritesCrLfAndReadsLf) {
  FILE* text = OpenFile(Win("t.txt"), "w");
  ASSERT_NE(text, nullptr);
  fputs("a\nb\n\n", text);
  ASSERT_EQ(fclose(text), 0);
  EXPECT_EQ(ReadBytes(root_ / "t.txt"), "a\r\nb\r\n\r\n");

  FILE* binary = OpenFile(Win("b.bin"), "wb");
  ASSERT_NE(binary, nullptr);
  fputs("a\nb", binary);
  fclose(binary);
  EXPECT_EQ(ReadBytes(root_ / "b.bin"), "a\nb");

  // CR LF pairs split across reads still become LF; a lone CR stays.
  std::string raw;
  for (int i = 0; i < 3000; ++i) raw += "xy\r\n";
  raw += "c\rd\r";
  WriteBytes(root_ / "r.txt", raw);
  FILE* in = OpenFile(Win("r.txt"), "r");
  ASSERT_NE(in, nullptr);
  std::string read;
  for (int c; (c = fgetc(in)) != EOF;) read += static_cast<char>(c);
  fclose(in);
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += "xy\n";
  expected += "c\rd\r";
  EXPECT_EQ(read, expected);
}

TEST_F(FileSystemTest, FilesAndFolders) {
  EXPECT_TRUE(CreateDirectory(Win("sub")));
  EXPECT_FALSE(CreateDirectory(Win("sub")));
  EXPECT_EQ(fs::status(root_ / "sub").permissions() & fs::perms::all, fs::perms::owner_all);

  FILE* fresh = CreateNewFile(Win("sub\\log.bin"));
  ASSERT_NE(fresh, nullptr);
  fclose(fresh);
  EXPECT_EQ(CreateNewFile(Win("sub\\log.bin")), nullptr);
  // A symbolic link planted under the name is not followed.
  fs::create_symlink(root_ / "target", root_ / "sub" / "link.bin");
  EXPECT_EQ(CreateNewFile(Win("sub\\link.bin")), nullptr);
  EXPECT_FALSE(fs::exists(root_ / "target"));

  EXPECT_TRUE(DeleteFile(Win("sub\\log.bin")));
  EXPECT_FALSE(DeleteFile(Win("sub\\log.bin")));
  EXPECT_FALSE(DeleteFile("\\\\server\\share\\f"));
}

// Only a regular file opens, in any mode: a named pipe (which a blocking
// open would wait on for ever, with no one at its other end), a folder or a
// device is refused at once and stays what it was.
TEST_F(FileSystemTest, OnlyARegularFileOpens) {
  ASSERT_EQ(mkfifo((root_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(root_ / "folder");
  struct Case {
    std::string windows;
    fs::path host;
    fs::file_type type;
  };
  const Case cases[] = {
      {Win("pipe"), root_ / "pipe", fs::file_type::fifo},
      {Win("folder"), root_ / "folder", fs::file_type::directory},
      {"Z:\\dev\\null", "/dev/null", fs::file_type::character},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"rb", "r", "r+b", "wb", "w+", "ab"}) {
      // Opened on a thread of its own: an open that waits shows as a failure,
      // and a pipe is then given both ends so that the thread comes back.
      std::future<FILE*> opening = std::async(std::launch::async, [&] { return OpenFile(c.windows, mode); });
      if (opening.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << c.windows << " " << mode << ": the open waited";
        close(open(c.host.c_str(), O_RDWR | O_NONBLOCK));
      }
      FILE* stream = opening.get();
      EXPECT_EQ(stream, nullptr) << c.windows << " " << mode;
      if (stream != nullptr) fclose(stream);
      EXPECT_EQ(fs::symlink_status(c.host).type(), c.type) << c.windows << " " << mode;
    }
  }
  // A regular file opens for blocking reads and writes as ever.
  WriteBytes(root_ / "file", "x");
  for (const char* mode : {"rb", "r+b", "ab", "wb"}) {
    FILE* stream = OpenFile(Win("file"), mode);
    ASSERT_NE(stream, nullptr) << mode;
    EXPECT_EQ(fcntl(fileno(stream), F_GETFL) & O_NONBLOCK, 0) << mode;
    fclose(stream);
  }
}

TEST_F(FileSystemTest, OrphanedTemporaryFilesAreDeleted) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string gone = "TMK" + std::to_string(ended) + "-a1";
  const std::string kept[] = {"TMK" + TemporaryNameTag() + "a1", "TMK" + std::to_string(ended) + "a1",
                              "TMKx-a1", "XMK" + std::to_string(ended) + "-a1", "TMK1-a1"};
  WriteBytes(root_ / gone, "");
  for (const std::string& name : kept) WriteBytes(root_ / name, "");
  RemoveOrphanedTemporaryFiles(Win(""), "TMK", "");
  EXPECT_FALSE(fs::exists(root_ / gone));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(root_ / name)) << name;
}

TEST_F(FileSystemTest, TemporaryFilesAndProcessPaths) {
  std::string path;
  FILE* temp = CreateTemporaryFile("TMK", &path);
  ASSERT_NE(temp, nullptr);
  fputs("data", temp);
  fclose(temp);
  const std::string host = ToHostPath(path);
  EXPECT_EQ(fs::path(host).filename().string().substr(0, 3), "TMK");
  EXPECT_EQ(ReadBytes(host), "data");
  EXPECT_TRUE(DeleteFile(path));

  const std::string temp_path = GetTempPath();
  EXPECT_EQ(temp_path.back(), '\\');
  EXPECT_EQ(temp_path.substr(0, 3), "Z:\\");

  EXPECT_EQ(ToHostPath(GetModuleFileName()), fs::canonical("/proc/self/exe").string());

  const std::string before = GetCurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(FromHostPath(root_.string())));
  EXPECT_EQ(GetCurrentDirectory(), FromHostPath(fs::canonical(root_).string()));
  ASSERT_TRUE(SetCurrentDirectory(before));
  EXPECT_EQ(GetCurrentDirectory(), before);
}

}  // namespace
}  // namespace platform
