/*
 * Checks the SDK's small file helpers (appending, making folders, replacing moves, deleting and
 * probing for anything at a path) against a fresh temporary folder from TempFolderTest. Each
 * helper takes the Windows-form path that Path builds from a host path, and each answer is checked
 * against what the host file system then shows. Full-disk cases run in a child process whose file
 * size is capped at 1000 bytes, so the cap never reaches the test process itself.
 */
#include "sdk/file/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/file_system.h"
#include "platform/test_support/save_fault_test_support.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

namespace fs = std::filesystem;

// Path hands the helpers the same Windows form they get from SDK callers, so the host-to-Windows
// translation is exercised too.
class FileOperationsTest : public TempFolderTest {
 protected:
  // The Windows path of a name in the test's folder.
  std::string Path(const std::string& relative) const { return platform::FromHostPath(Host(relative).string()); }
};

TEST_F(FileOperationsTest, AppendCreatesThenAddsAndAnswersTrueOnlyWhenWritten) {
  EXPECT_TRUE(AppendToFile(Path("log.txt"), "one\n"));
  EXPECT_TRUE(AppendToFile(Path("log.txt"), "two\n"));
  EXPECT_TRUE(AppendToFile(Path("log.txt"), ""));
  EXPECT_EQ(ReadHost(Host("log.txt")), "one\ntwo\n");

  // A missing parent folder is not made on the way; the append fails and leaves no folder behind.
  EXPECT_FALSE(AppendToFile(Path("missing/log.txt"), "lost"));
  EXPECT_FALSE(fs::exists(Host("missing")));

  // A link planted at the name is refused, and what it points at is untouched.
  WriteHost("target.txt", "kept");
  // The link points at a real file, so a refusal here comes from the link itself and not from a
  // missing target.
  fs::create_symlink(Host("target.txt"), Host("planted.txt"));
  EXPECT_FALSE(AppendToFile(Path("planted.txt"), "redirected"));
  EXPECT_EQ(ReadHost(Host("target.txt")), "kept");
}

// On a full disk the failed write is reported, whether fwrite or the flush
// in fclose meets it.
TEST_F(FileOperationsTest, AppendReportsAFullDisk) {
  // One small and one large size, so the cap is met either while the data is still buffered or
  // while it is being written out.
  for (const size_t size : {size_t{1500}, size_t{70000}}) {
    // The child turns the bool into an exit value: 1 for written, 0 for refused.
    const int appended = platform::test_support::RunChildWithFileSizeLimit(
        1000, [&] { return AppendToFile(Path("full.txt"), std::string(size, 'x')) ? 1 : 0; });
    EXPECT_EQ(appended, 0) << size;
    // Removed so each size starts from no file; otherwise a partial file left by the previous size
    // would count towards the cap.
    fs::remove(Host("full.txt"));
  }
  // Four bytes fit under the 1000-byte cap, so the refusals above come from the cap alone.
  EXPECT_EQ(platform::test_support::RunChildWithFileSizeLimit(
                1000, [&] { return AppendToFile(Path("full.txt"), "fits") ? 1 : 0; }),
            1);
}

TEST_F(FileOperationsTest, MakeFolderAnswersWhetherTheFolderIsThere) {
  EXPECT_TRUE(MakeFolder(Path("logs")));
  EXPECT_TRUE(fs::is_directory(Host("logs")));
  EXPECT_TRUE(MakeFolder(Path("logs"))) << "an existing folder is no failure";
  WriteHost("file", "x");
  // A regular file at the name counts as failure, as does a regular file standing where a parent
  // folder should be.
  EXPECT_FALSE(MakeFolder(Path("file")));
  EXPECT_FALSE(MakeFolder(Path("file/below")));
}

TEST_F(FileOperationsTest, MoveReplacesTheTargetAndFailsWithoutASource) {
  WriteHost("record.dat", "bad record");
  WriteHost("record.bad", "older bad record");
  EXPECT_TRUE(MoveFileReplacing(Path("record.dat"), Path("record.bad")));
  EXPECT_FALSE(fs::exists(Host("record.dat")));
  EXPECT_EQ(ReadHost(Host("record.bad")), "bad record");
  // With the source already moved away, the second move fails and the target keeps the content it
  // had.
  EXPECT_FALSE(MoveFileReplacing(Path("record.dat"), Path("record.bad")));
  EXPECT_EQ(ReadHost(Host("record.bad")), "bad record");
}

TEST_F(FileOperationsTest, DeleteAndSomethingAtSeeFilesFoldersAndBrokenLinks) {
  WriteHost("record.dat", "x");
  EXPECT_TRUE(SomethingAtPath(Path("record.dat")));
  EXPECT_TRUE(DeleteFileAt(Path("record.dat")));
  EXPECT_FALSE(SomethingAtPath(Path("record.dat")));
  EXPECT_FALSE(DeleteFileAt(Path("record.dat")));

  fs::create_directory(Host("folder"));
  // A folder is not deleted, and it still counts as something at the path.
  EXPECT_FALSE(DeleteFileAt(Path("folder")));
  EXPECT_TRUE(SomethingAtPath(Path("folder")));
  fs::create_symlink(Host("nowhere"), Host("broken"));
  // The link's own entry counts even though its target does not exist.
  EXPECT_TRUE(SomethingAtPath(Path("broken")));
}

}  // namespace
}  // namespace tamskGameSDK3rd
