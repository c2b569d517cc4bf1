/*
 * Backslash-separated game names are mapped onto paths below a root folder, and bytes or PNG
 * pictures are written there, with folders created as needed.
 */
#include "data/tool/data_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/tool/joined.h"

namespace data {

std::filesystem::path DataFolder::PathOf(const std::string& name) const {
  std::string relative = name;
  // Backslashes become slashes so that the name splits into folders where a backslash is not a
  // path separator.
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return root_ / relative;
}

void DataFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = PathOf(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush check turns any failure, including a file that could not be opened, into one
  // exception that names the path.
  if (!out.flush()) throw std::runtime_error(Joined({"cannot write ", path.string()}));
}

void DataFolder::WritePicture(const std::string& name, const Picture& picture) const {
  const std::vector<std::uint8_t> png = picture.EncodePng();
  if (png.empty()) throw std::runtime_error(Joined({"cannot encode ", name}));
  Write(name, std::string(png.begin(), png.end()));
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(Joined({"missing input: ", path.string()}));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace data
