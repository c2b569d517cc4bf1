/*
 * Checks WritePlainLog and WriteCompressedLog, which each write one new file and return its
 * Windows-style path, read back here through platform::ToHostPath. The fixture points
 * XDG_DATA_HOME at a fresh temporary folder, so the logs land there, and restores or unsets the
 * variable afterwards.
 */
#include "sdk/file/text_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>

#include "platform/files/file_system.h"
#include "sdk/file/zlib_buffer.h"

namespace tamskGameSDK3rd {
namespace {

std::string ReadWindowsFile(const std::string& path) {
  std::ifstream in(platform::ToHostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The logs go to the per-user drive folder, here redirected into a test folder.
class TextLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Keeping whether the variable existed lets TearDown unset it again instead of leaving an
    // empty value.
    saved_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    root_ = std::filesystem::temp_directory_path() / ("kv_log_" + std::to_string(std::random_device()()));
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::optional<std::string> saved_;
};

TEST_F(TextLogTest, WritesNewFilesInTheLogFolder) {
  const std::string plain = WritePlainLog("plain text");
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain.substr(0, 3), "C:\\");
  EXPECT_EQ(plain.substr(plain.size() - 4), ".plg");
  // The size is counted in bytes of the folder prefix, plus a 24-character name and ".plg".
  EXPECT_EQ(plain.size(), std::string("C:\\Korvaneログ\\").size() + 24 + 4);
  EXPECT_EQ(ReadWindowsFile(plain), "plain text");

  const std::string compressed = WriteCompressedLog("packed text");
  ASSERT_FALSE(compressed.empty());
  const std::string stored = ReadWindowsFile(compressed);
  size_t size = 0;
  // The stored bytes of a compressed log must inflate back to exactly the text given.
  const auto text = InflateBuffer(size, stored.data(), stored.size());
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text.get(), size), "packed text");
  const auto folder = std::filesystem::path(platform::ToHostPath(plain)).parent_path();
  // The log folder is made readable and writable by its owner only.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(TextLogTest, LogsWrittenBackToBackKeepTheirOwnFiles) {
  std::set<std::string> paths;
  for (int i = 0; i < 200; ++i) {
    const std::string path = WritePlainLog("log " + std::to_string(i));
    ASSERT_FALSE(path.empty()) << i;
    EXPECT_EQ(ReadWindowsFile(path), "log " + std::to_string(i));
    paths.insert(path);
  }
  // 200 logs written in quick succession must yield 200 distinct paths, each holding its own text.
  EXPECT_EQ(paths.size(), 200u);
}

}  // namespace
}  // namespace tamskGameSDK3rd
