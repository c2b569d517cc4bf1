// A fresh folder that is the SDK current directory for one test; the old
// current directory comes back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/files/file_system.h"
#include "sdk/file/file_path.h"

namespace tamskGameSDK3rd {

class TempFolderTest : public ::testing::Test {
 protected:
  // The folder name joins two random_device draws, so parallel runs do not share a folder. The SDK
  // current directory takes an SDK-style path, hence FromHostPath.
  void SetUp() override {
    saved_current_ = GetCurrentDir();
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kv_file_" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    SetCurrentDir(platform::FromHostPath(root_.string()));
  }
  void TearDown() override {
    // The old directory is restored before the folder is removed, so the SDK never points at a
    // deleted folder.
    SetCurrentDir(saved_current_);
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

  void WriteHost(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = Host(relative);
    // Parent folders are made first, so nested names such as "src0/m1.bin" work; binary mode keeps
    // CRLF bytes as written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string ReadHost(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path root_;
  std::string saved_current_;
};

}  // namespace tamskGameSDK3rd
