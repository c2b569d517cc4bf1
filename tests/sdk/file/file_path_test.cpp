/*
 * Checks the SDK's Windows-style path helpers, which resolve names against an SDK current
 * directory kept in process-wide state rather than the process's own. The cases cover joining and
 * normalising names, cutting a path to its parent, splitting off the name and extension, and
 * setting the current directory. Several cases put a double-byte character whose second byte is
 * 0x5C or 0x5D, so that byte must never be read as a separator or bracket.
 */
#include "sdk/file/file_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_system.h"

namespace tamskGameSDK3rd {
namespace {

// Keeps the process-wide SDK current directory as it was.
class FilePathTest : public ::testing::Test {
 protected:
  // Saved before each test and restored after, because every SetCurrentDir below changes state
  // that later tests read.
  void SetUp() override { saved_ = GetCurrentDir(); }
  void TearDown() override { SetCurrentDir(saved_); }
  std::string saved_;
};

TEST_F(FilePathTest, MakeFullPath) {
  struct Case {
    const char* current;
    std::string name, expected;
  };
  // Worked cases: "C:\g\sub\" plus "../x.txt" climbs one level to "C:\g\x.txt", while ".." from
  // "C:\" stops at the drive root; a drive letter or a "\\" share name ignores the base entirely.
  const Case cases[] = {
      {"C:\\g\\", "image\\a.psd", "C:\\g\\image\\a.psd"},
      {"C:\\g\\", "/a/b", "C:\\g\\a\\b"},
      {"C:\\g\\sub\\", "../x.txt", "C:\\g\\x.txt"},
      {"C:\\g\\sub\\", "./.././x", "C:\\g\\x"},
      {"C:\\", "..\\..\\x", "C:\\x"},
      {"C:\\g\\", "D:/a/b", "D:\\a\\b"},
      {"C:\\g\\", "\\\\srv\\share\\f", "\\\\srv\\share\\f"},
      // Trivial names give the base.
      {"C:\\g\\", "", "C:\\g\\"},
      {"C:\\g\\", ".", "C:\\g\\"},
      {"C:\\g\\", "./", "C:\\g\\"},
      {"C:\\g\\sub\\", "..", "C:\\g\\"},
      // The second byte of a double-byte character is never a separator,
      // and a "/" there is not turned into a backslash.
      {"C:\\g\\", "\x95\x5C/x", "C:\\g\\\x95\x5C\\x"},
      {"C:\\g\\", "\x95/x", "C:\\g\\\x95/x"},
      {"C:\\g\\", "..x\\y", "C:\\g\\..x\\y"},
  };
  // The base is set before each call because MakeFullPath resolves against the current directory.
  for (const Case& c : cases) {
    SetCurrentDir(c.current);
    EXPECT_EQ(MakeFullPath(c.name), c.expected) << c.current << " + " << c.name;
  }
}

TEST_F(FilePathTest, ToParentPath) {
  struct Case {
    std::string path;
    int result;
    std::string expected;
  };
  // Result 0 means the path was cut back to just after its last separator, with one trailing
  // separator skipped first ("C:\a\b\" gives "C:\a\"); result 1 means a root or empty path, which
  // is left unchanged.
  const Case cases[] = {
      {"C:\\a\\b.txt", 0, "C:\\a\\"},
      {"C:\\a\\b\\", 0, "C:\\a\\"},
      {"C:\\a/b", 0, "C:\\a/"},
      {"C:\\", 1, "C:\\"},
      {"", 1, ""},
      {"abc", 0, "abc\\"},
      {"\\\\srv\\share\\f", 0, "\\\\srv\\share\\"},
      {"\\\\srv\\share\\", 1, "\\\\srv\\share\\"},
      {"\\\\", 1, "\\\\"},
      {"C:\\a\\\x95\x5C", 0, "C:\\a\\"},
      {"C:\\a\\\x95\x5C\\", 0, "C:\\a\\"},
      {"C:\\a\\b\x95", 0, "C:\\a\\"},  // a lone lead byte at the end
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(ToParentPath(path), c.result) << c.path;
    EXPECT_EQ(path, c.expected) << c.path;
  }
}

TEST_F(FilePathTest, FileNameAndExtension) {
  struct Case {
    std::string path, file_name, extension;
  };
  // The extension is taken from the file name alone, so the dot in "dir.old" gives none, and a
  // trailing separator gives an empty name.
  const Case cases[] = {
      {"dir.old\\file", "file", ""},
      {"a.b.wav", "a.b.wav", "wav"},
      {"wav", "wav", ""},
      {"C:\\x/y\\", "", ""},
      {"", "", ""},
      {"d\\\x95\x5C.txt", "\x95\x5C.txt", "txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPathFileName(c.path), c.file_name) << c.path;
    EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
  }
}

TEST_F(FilePathTest, SetCurrentDir) {
  struct Case {
    std::string path, expected;
  };
  // A trailing backslash is always added; in these cases a quoted path loses its quotes, and a
  // last part with a dot, such as "game.exe", is dropped as a file name.
  const Case cases[] = {
      {"C:\\g", "C:\\g\\"},
      {"C:\\g\\", "C:\\g\\"},
      {"C:\\\x95\x5C", "C:\\\x95\x5C\\"},
      {"\"C:\\g\\game.exe\"", "C:\\g\\"},
      {"\"C:\\g\"", "C:\\g\\"},
      {"\"C:\\my.d\\g\"", "C:\\my.d\\g\\"},
  };
  for (const Case& c : cases) {
    SetCurrentDir(c.path);
    EXPECT_EQ(GetCurrentDir(), c.expected) << c.path;
  }
}

TEST_F(FilePathTest, ProcessPaths) {
  // InitCurrentDirectory takes the directory from the running process, which shows up under drive
  // Z:.
  InitCurrentDirectory();
  const std::string current = GetCurrentDir();
  EXPECT_EQ(current.substr(0, 3), "Z:\\");
  EXPECT_EQ(current.back(), '\\');
  EXPECT_NE(GetModulePath().find("sdk_tests"), std::string::npos);
  std::string temporary;
  // The temporary file is actually created, so it is deleted at the end to leave no stray file.
  ASSERT_EQ(GetTemporaryFileName(temporary), 0);
  EXPECT_TRUE(FileExists(temporary));
  EXPECT_NE(GetPathFileName(temporary).find("TMK"), std::string::npos);
  EXPECT_TRUE(platform::DeleteFile(temporary));
}

}  // namespace
}  // namespace tamskGameSDK3rd
