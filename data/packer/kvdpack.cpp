// kvdpack <folder> <archive.kvd>: packs every file below the folder into a
// packed archive that the game reads as if the files lay in the folder.
#include <cstdio>
#include <string>

#include "data/packer/archive_packer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <archive.kvd>\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!kvdpack::PackFolder(argv[1], argv[2], error)) {
    std::fprintf(stderr, "kvdpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
