// The writers of user data (a settings file, a definition file, a packed
// archive, plain files and text lines) under the faults a save must survive:
// the process killed at random moments, and a full disk. After either, the
// file holds its old content or its new one, whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/packer/archive_packer.h"
#include "platform/test_support/save_fault_test_support.h"
#include "sdk/file/file.h"
#include "sdk/file/ini_file.h"
#include "sdk/file/string_map.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

namespace fs = std::filesystem;

// A writer of one kind of file: saves version 0 (the old content) or 1 (the
// new one, larger) and answers whether the save reported success.
struct Writer {
  const char* what;
  std::string file;
  std::function<bool(int version)> save;
};

class UserFileSaveTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::mt19937 random(7);
    for (int version = 0; version < 2; ++version) {
      for (int i = 0; i < 40 * (version + 1); ++i) {
        std::string bytes(4000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        WriteHost("src" + std::to_string(version) + "/m" + std::to_string(i) + ".bin", bytes);
      }
    }
  }

  std::vector<Writer> Writers() const {
    const auto entries = [](int version) { return 2000 * (version + 1); };
    return {
        {"settings file", "config.ini",
         [=](int version) {
           CIniFile ini;
           for (int i = 0; i < entries(version); ++i) {
             ini.SetInt("S" + std::to_string(i % 7), "key" + std::to_string(i), i * (version + 1));
           }
           return ini.Save("config.ini") == 0;
         }},
        {"definition file", "defs.txt",
         [=](int version) {
           CStringMap map;
           for (int i = 0; i < entries(version); ++i) map.SetInt64("key" + std::to_string(i), i * (version + 1));
           return map.Save("defs.txt") == 0;
         }},
        {"packed archive", "pack.kvd",
         [this](int version) {
           std::string error;
           return kvdpack::PackFolder(Host("src" + std::to_string(version)), Host("pack.kvd"), error);
         }},
        {"plain file", "plain.bin",
         [](int version) {
           const std::string bytes(100000 * (version + 1), static_cast<char>('a' + version));
           return CFile().Write("plain.bin", bytes.data(), static_cast<uint32_t>(bytes.size())) == 0;
         }},
        {"text lines", "lines.txt",
         [=](int version) {
           const std::vector<std::string> lines(entries(version), "line " + std::to_string(version) + "\n");
           return CFile().WriteLines("lines.txt", lines) == 0;
         }},
    };
  }

  // The bytes each version saves as.
  std::vector<std::string> Contents(const Writer& writer) {
    std::vector<std::string> contents;
    for (int version = 0; version < 2; ++version) {
      EXPECT_TRUE(writer.save(version)) << writer.what;
      contents.push_back(ReadHost(Host(writer.file)));
    }
    EXPECT_LT(contents[0].size(), contents[1].size()) << writer.what;
    return contents;
  }

  // The names in the test folder, temporary files included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(UserFileSaveTest, AKilledSaveLeavesTheOldOrTheNewContent) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> delay_microseconds(0, 30000);
  for (const Writer& writer : Writers()) {
    const std::vector<std::string> contents = Contents(writer);
    int killed = 0;
    for (int run = 0; run < 25; ++run) {
      killed += platform::test_support::KillChildAfter(
          [&] {
            for (int version = 0;; version ^= 1) writer.save(version);
          },
          delay_microseconds(random));
      const std::string content = ReadHost(Host(writer.file));
      ASSERT_TRUE(content == contents[0] || content == contents[1])
          << writer.what << ", run " << run << ": " << content.size() << " bytes";
    }
    EXPECT_EQ(killed, 25) << writer.what;
    // The next save deletes what the killed ones left behind.
    ASSERT_TRUE(writer.save(0));
    for (const std::string& name : Names()) EXPECT_EQ(name.find(".kvtmp"), std::string::npos) << name;
  }
}

TEST_F(UserFileSaveTest, AFullDiskAnswersFailureAndKeepsTheOldFile) {
  for (const Writer& writer : Writers()) {
    const std::vector<std::string> contents = Contents(writer);
    ASSERT_TRUE(writer.save(0));
    const std::vector<std::string> names = Names();
    // No file may grow past what the old content needed: the new one cannot
    // be written.
    const int saved = platform::test_support::RunChildWithFileSizeLimit(
        contents[0].size(), [&] { return writer.save(1) ? 1 : 0; });
    EXPECT_EQ(saved, 0) << writer.what;
    EXPECT_EQ(ReadHost(Host(writer.file)), contents[0]) << writer.what;
    EXPECT_EQ(Names(), names) << writer.what;  // no temporary file left
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd
