/*
 * Tests the layer's MoveFileExA and FlushFileBuffers on real files below a fresh folder in /tmp. A
 * table of source and target states and flag sets checks the result and both files afterwards. A
 * symbolic link checks that the name itself is replaced rather than what it points to. A stream on
 * a regular file and one on /dev/full check the flush.
 */
#include "platform/files/file_replace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/file_system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv_replace_XXXXXX";
    // mkdtemp fills in the six X characters in place, so each test runs in a folder of its own,
    // which TearDown removes with all it holds.
    root_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The functions under test take Windows paths, so each name below the folder is turned into one
  // through FromHostPath.
  std::string Win(const std::string& name) const { return FromHostPath((root_ / name).string()); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    // A file that does not exist reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return fs::exists(root_ / name); }

  fs::path root_;
};

TEST_F(FileReplaceTest, MoveFileExA) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  constexpr DWORD kCopyAllowed = 0x2;  // not offered
  struct Case {
    const char* what;
    bool source;
    bool target;
    DWORD flags;
    BOOL result;
    const char* target_after;
  };
  const Case cases[] = {
      {"replaces", true, true, kReplace, TRUE, "new"},
      {"replaces without flushing", true, true, MOVEFILE_REPLACE_EXISTING, TRUE, "new"},
      {"moves to a new name", true, false, MOVEFILE_WRITE_THROUGH, TRUE, "new"},
      {"keeps an existing target", true, true, 0, FALSE, "old"},
      {"needs a source", false, true, kReplace, FALSE, "old"},
      {"refuses other flags", true, true, kReplace | kCopyAllowed, FALSE, "old"},
  };
  for (const Case& c : cases) {
    // Each case starts from its own files, so whatever the case before left behind is removed
    // first.
    fs::remove_all(root_ / "source");
    fs::remove_all(root_ / "target");
    if (c.source) Write("source", "new");
    if (c.target) Write("target", "old");
    EXPECT_EQ(MoveFileExA(Win("source").c_str(), Win("target").c_str(), c.flags), c.result) << c.what;
    EXPECT_EQ(Read("target"), c.target_after) << c.what;
    // The source is left behind only when it was there and the move failed, as in "keeps an
    // existing target", where flags of 0 give FALSE.
    EXPECT_EQ(Exists("source"), c.source && !c.result) << c.what;
  }
  EXPECT_FALSE(MoveFileExA(nullptr, Win("target").c_str(), kReplace));
  EXPECT_FALSE(MoveFileExA(Win("target").c_str(), nullptr, kReplace));
}

TEST_F(FileReplaceTest, MoveFileExAReplacesASymbolicLinkNotItsTarget) {
  Write("kept", "kept");
  fs::create_symlink(root_ / "kept", root_ / "link");
  Write("source", "new");
  EXPECT_TRUE(MoveFileExA(Win("source").c_str(), Win("link").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(fs::is_symlink(root_ / "link"));
  EXPECT_EQ(Read("link"), "new");
  EXPECT_EQ(Read("kept"), "kept");
}

TEST_F(FileReplaceTest, FlushFileBuffersWritesTheBufferOrAnswersFailure) {
  FILE* file = OpenFile(Win("flushed"), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("buffered", file);
  EXPECT_TRUE(FlushFileBuffers(file));
  // Reading through a second stream shows that the flush put the bytes in the file, not fclose.
  EXPECT_EQ(Read("flushed"), "buffered");  // before the close
  std::fclose(file);

  // A device that is always full (which OpenFile, for regular files only,
  // refuses): the buffered bytes cannot be written.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::fputs("lost", full);
  EXPECT_FALSE(FlushFileBuffers(full));
  std::fclose(full);
  EXPECT_FALSE(FlushFileBuffers(nullptr));
}

}  // namespace
}  // namespace platform
