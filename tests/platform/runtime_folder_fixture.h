// A fresh per-user runtime folder: XDG_RUNTIME_DIR points into a temporary
// folder for as long as the object lives, so locks and sockets made by a
// test never meet the player's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace platform {

class ScopedRuntimeFolder {
 public:
  ScopedRuntimeFolder() {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    saved_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kv_run_" + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  ~ScopedRuntimeFolder() {
    if (saved_) setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(root_);
  }
  ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
  ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path GameFolder() const { return root_ / "korvane_puzzle"; }

 private:
  std::filesystem::path root_;
  std::optional<std::string> saved_;
};

}  // namespace platform
