// Builds packed archives (".kvd") in the format that CFile reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvdpack {

struct Member {
  std::string name;  // Shift_JIS path below the archive's folder, backslash separated
  std::string data;  // the plain content
};

// The archive image of the members, sorted by name. ".txt" members are
// stored compressed. Fails (false, with the reason) on a name the format
// cannot hold or that holds a ".." folder, a repeated name, or an archive
// beyond 4 GiB.
bool BuildArchive(std::vector<Member> members, std::string& image, std::string& error);

// Packs every regular file below the folder into the archive file. A
// symbolic link anywhere below the folder fails the packing.
bool PackFolder(const std::filesystem::path& folder, const std::filesystem::path& archive, std::string& error);

}  // namespace kvdpack
