// DataFolder: the folder the data tool writes the game's files into, named
// as the game names them ("image\misc\taku.psd" lands in image/misc/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tool/picture.h"

namespace data {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  // The file's path below the root for a backslash-separated game name.
  std::filesystem::path PathOf(const std::string& name) const;
  // Writes the bytes, making the folders; throws std::runtime_error naming
  // the file when it cannot be written.
  void Write(const std::string& name, const std::string& bytes) const;
  // The picture as PNG under its game name (the loader reads content, not
  // the name's extension).
  void WritePicture(const std::string& name, const Picture& picture) const;

 private:
  std::filesystem::path root_;
};

// The file's bytes; throws std::runtime_error naming a file that cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace data
