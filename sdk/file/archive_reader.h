// Reading members of the packed archives: a name with no plain file behind
// it is looked for in "<folder>.kvd" beside each of its folders, deepest
// first, but never in an archive outside the SDK current directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tamskGameSDK3rd {

// One member of an archive's directory.
struct ArchiveEntry {
  uint32_t offset;
  uint32_t size;
};

// Reads the member that stands for the full path into a new buffer of
// size + 1 bytes whose last byte is 0: unscrambled, and inflated when it is
// a compressed ".txt" member. The path is cut at its first NUL and its "."
// and ".." folders are resolved first; a name holding a slash is no member.
// An archive that leads out of the SDK current directory through a
// symbolic link is not read (see LeadsOutOfDataFolder). 0 read; 1 no
// archive holds it; 3 no memory; 4 the member could not be read or
// inflated; 5 the archive did not close; 7 no archive holds it and one on
// the way is damaged (its directory does not read whole and valid).
// Damaged and refused archives are named in the error log.
//
// The work is linear in the name's length: only the levels whose folder
// exists on disk are tried.
int ReadArchiveMember(const std::string& full_path, std::unique_ptr<char[]>& data, uint32_t& size);

// Whether the archive at the full path can be used: it opens, leads inside
// the SDK current directory, and its directory reads whole and valid (and
// is kept for the reads that follow).
bool ArchiveDirectoryReads(const std::string& archive_path);

}  // namespace tamskGameSDK3rd
