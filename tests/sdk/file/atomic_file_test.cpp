#include "sdk/file/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_support/save_fault_test_support.h"
#include "tests/sdk/file/temp_folder_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace tamskGameSDK3rd {
namespace {

class AtomicFileTest : public TempFolderTest {
 protected:
  // The names in the test folder, temporary files included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static int Save(const std::string& name, const std::string& content) {
    return WriteFileAtomically(name, content.data(), content.size());
  }
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOne) {
  EXPECT_EQ(Save("data.bin", "first"), 0);
  EXPECT_EQ(ReadHost(Host("data.bin")), "first");
  EXPECT_EQ(Save("data.bin", std::string(5000, 'x')), 0);
  EXPECT_EQ(ReadHost(Host("data.bin")), std::string(5000, 'x'));
  EXPECT_EQ(Save("data.bin", ""), 0);
  EXPECT_EQ(ReadHost(Host("data.bin")), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"});  // no temporary file left
}

TEST_F(AtomicFileTest, WrittenInPiecesAndCommittedOrDiscarded) {
  WriteHost("data.bin", "old");
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open("data.bin"), 0);
    EXPECT_EQ(writer.Write("ne", 2), 0);
    EXPECT_EQ(writer.Write("w", 1), 0);
    EXPECT_EQ(ReadHost(Host("data.bin")), "old");  // nothing shows before the commit
    EXPECT_EQ(Names().size(), 2u);
    writer.Discard();
    EXPECT_EQ(writer.Write("x", 1), -1);
    EXPECT_EQ(writer.Commit(), -1);
  }
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open("data.bin"), 0);
    writer.Write("dropped", 7);
  }  // never committed
  EXPECT_EQ(ReadHost(Host("data.bin")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"});

  CAtomicFileWriter writer;
  ASSERT_EQ(writer.Open("data.bin"), 0);
  writer.Write("new", 3);
  EXPECT_EQ(writer.Commit(), 0);
  EXPECT_EQ(ReadHost(Host("data.bin")), "new");
  EXPECT_EQ(writer.Commit(), -1);
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndSaysWhy) {
  testing::ErrorLogCapture log;
  // The folder does not exist: no temporary file can be made. The log names
  // it by its place on disk.
  EXPECT_EQ(Save("missing\\data.bin", "new"), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("CreateNewFile(" + Host("missing/data.bin").string()), std::string::npos)
      << log.lines()[0];
}

// Only a regular file or nothing is replaced: a folder, a device or a pipe
// where the file should be is refused before anything is written, and
// stays what it was; the log names it by its place on disk.
TEST_F(AtomicFileTest, RefusesAFolderADeviceAndAPipe) {
  std::filesystem::create_directory(Host("folder"));
  WriteHost("folder/inside", "kept");
  ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::filesystem::path host;
    std::filesystem::file_type type;
    std::string kind;
  };
  const std::vector<Case> cases = {
      {"folder", Host("folder"), std::filesystem::file_type::directory, "フォルダ"},
      {"Z:\\dev\\null", "/dev/null", std::filesystem::file_type::character, "デバイス"},
      {"pipe", Host("pipe"), std::filesystem::file_type::fifo, "パイプ"},
  };
  for (const Case& c : cases) {
    testing::ErrorLogCapture log;
    EXPECT_EQ(Save(c.name, "new"), 1) << c.name;
    EXPECT_EQ(std::filesystem::symlink_status(c.host).type(), c.type) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_NE(log.lines()[0].find(c.host.string() + "は通常のファイルではなく" + c.kind), std::string::npos)
        << log.lines()[0];
  }
  EXPECT_EQ(ReadHost(Host("folder/inside")), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));  // no temporary file left
}

// A symbolic link stays a link: the file it names gets the new content, its
// temporary file made beside that file in its own folder.
TEST_F(AtomicFileTest, ASymbolicLinkKeepsStandingAndItsFileIsReplaced) {
  WriteHost("real/data.bin", "old");
  std::filesystem::create_symlink("real/data.bin", Host("link.bin"));
  EXPECT_EQ(Save("link.bin", "new"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(Host("link.bin")));
  EXPECT_EQ(ReadHost(Host("real/data.bin")), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.bin", "real"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("real")), {}), 1);

  // A link to a file not made yet makes it; a link to a folder is refused.
  std::filesystem::create_symlink("real/later.bin", Host("later.bin"));
  EXPECT_EQ(Save("later.bin", "made"), 0);
  EXPECT_EQ(ReadHost(Host("real/later.bin")), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(Host("later.bin")));
  std::filesystem::create_directory_symlink("real", Host("folder_link"));
  EXPECT_EQ(Save("folder_link", "new"), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(Host("folder_link")));
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFile) {
  const std::string old_content(300, 'o');
  WriteHost("data.bin", old_content);
  // Files of this process may not grow beyond 1000 bytes.
  for (const size_t size : {size_t{1001}, size_t{4096}, size_t{100000}}) {
    const int result = platform::test_support::RunChildWithFileSizeLimit(
        1000, [&] { return Save("data.bin", std::string(size, 'n')); });
    EXPECT_TRUE(result == 2 || result == 3) << size;  // the write or the flush to the disk fails
    EXPECT_EQ(ReadHost(Host("data.bin")), old_content) << size;
    EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"}) << size;
  }
  EXPECT_EQ(platform::test_support::RunChildWithFileSizeLimit(1000, [] { return Save("data.bin", "fits"); }), 0);
  EXPECT_EQ(ReadHost(Host("data.bin")), "fits");
}

// A process saving in a loop is killed at random moments; the file is always
// one of the two contents, whole. The contents differ in size, so that a torn
// file shows.
TEST_F(AtomicFileTest, AKilledSaveLeavesTheOldOrTheNewContent) {
  const std::string first(3000, 'a');
  const std::string second(700, 'b');
  ASSERT_EQ(Save("data.bin", first), 0);
  bool saw_second = false;
  const int killed = platform::test_support::KillChildrenAtRandomMoments(
      150,
      [&] {
        for (;;) {
          Save("data.bin", second);
          Save("data.bin", first);
        }
      },
      [&] {
        const std::string content = ReadHost(Host("data.bin"));
        EXPECT_TRUE(content == first || content == second) << content.size() << " bytes";
        saw_second = saw_second || content == second;
        return saw_second;
      });
  EXPECT_EQ(killed, 150);
  EXPECT_TRUE(saw_second);  // the kills fell between saves too, not only before the first
}

}  // namespace
}  // namespace tamskGameSDK3rd
