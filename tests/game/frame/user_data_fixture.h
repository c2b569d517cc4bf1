// A fresh per-user data folder for one test: the drive folders ("C:\" and
// the others) are redirected into it, so that the play record of the test
// never meets the player's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "platform/files/code_page.h"
#include "platform/files/file_system.h"

namespace app {

class UserDataTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("XDG_DATA_HOME");
    saved_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kv_user_" + std::to_string(seed()) + std::to_string(seed()));
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root_);
  }

  static std::filesystem::path Host(const std::string& windows_path) { return platform::ToHostPath(windows_path); }
  // The file's place on disk as the program's (Shift_JIS) texts name it.
  static std::string Place(const std::string& windows_path) {
    return platform::Utf8ToShiftJis(Host(windows_path).string());
  }
  static std::string ReadBytes(const std::string& windows_path) {
    std::ifstream in(Host(windows_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& windows_path, const std::string& bytes) {
    std::ofstream(Host(windows_path), std::ios::binary) << bytes;
  }
  static bool Exists(const std::string& windows_path) { return std::filesystem::exists(Host(windows_path)); }

  std::filesystem::path root_;
  std::optional<std::string> saved_;
};

}  // namespace app
