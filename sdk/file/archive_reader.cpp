#include "sdk/file/archive_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/file_system.h"
#include "sdk/core/error_log.h"
#include "sdk/file/archive_format.h"
#include "sdk/file/data_folder.h"
#include "sdk/file/file_operations.h"
#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/file/zlib_buffer.h"

namespace tamskGameSDK3rd {
namespace {

using Directory = std::unordered_map<std::string, ArchiveEntry>;

struct CachedDirectory {
  platform::FileIdentity identity;
  Directory directory;
  std::string leadsInside;  // the data folder the archive was last found inside
};

// Directories by the archive's full path. An archive enters once its
// directory was read whole and valid; it is read again only when the file
// under that path is another one (an archive replaced while the program
// runs), whose offsets the old directory would misread.
std::map<std::string, CachedDirectory>& DirectoryCache() {
  static std::map<std::string, CachedDirectory> cache;
  return cache;
}

// The full path as the file system would take it: cut at its first NUL,
// "." and ".." resolved by name (".." at the drive root staying there), and
// repeated separators dropped, so that ".." never reaches a member table.
// Nullopt when a name holds a slash: after MakeFullPath only the trail byte
// of a broken double-byte character can, and no member name does.
std::optional<std::string> NormalisedPath(const std::string& full_path) {
  const std::string path = full_path.substr(0, full_path.find('\0'));
  const size_t root_end = path.find('\\');
  if (root_end == std::string::npos) return path;
  std::vector<std::string_view> names;
  size_t start = root_end + 1;
  for (size_t i = start; i <= path.size(); i += i < path.size() ? ShiftJISCharLength(path, i) : 1) {
    if (i < path.size() && path[i] != '\\') continue;
    const std::string_view name(path.data() + start, i - start);
    start = i + 1;
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
  }
  std::string normal = path.substr(0, root_end + 1);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) normal += '\\';
    normal += names[i];
  }
  return normal;
}

uint32_t WordAt(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Reads and checks the directory: every table and every member must lie
// inside the file, every name must fit the format. Nullopt otherwise.
std::optional<Directory> ReadDirectory(FILE* file) {
  const std::optional<uint64_t> file_size = platform::GetFileSize(file);
  if (!file_size || *file_size < archive::kHeaderSize) return std::nullopt;
  uint8_t header[archive::kHeaderSize];
  if (!platform::ReadFileAt(file, 0, header, sizeof header)) return std::nullopt;
  uint32_t words[archive::kHeaderWords];
  for (size_t i = 0; i < archive::kHeaderWords; ++i) words[i] = WordAt(header + 4 * i);
  archive::ApplyHeaderKeystream(words);
  const uint64_t names_offset = words[3], names_size = words[4];
  const uint64_t entries_offset = words[5], entries_size = words[6];
  if (names_size == 0 || names_offset + names_size > *file_size || entries_offset + entries_size > *file_size) {
    return std::nullopt;
  }

  std::string names(names_size, '\0');
  std::string entries(entries_size, '\0');
  if (!platform::ReadFileAt(file, names_offset, names.data(), names.size()) ||
      !platform::ReadFileAt(file, entries_offset, entries.data(), entries.size())) {
    return std::nullopt;
  }
  archive::UnscrambleRun(reinterpret_cast<uint8_t*>(names.data()), names.size(), words[4]);
  archive::UnscrambleRun(reinterpret_cast<uint8_t*>(entries.data()), entries.size(), words[6]);

  Directory directory;
  size_t at = 0;
  for (size_t index = 0;; ++index) {
    if (at >= names.size()) return std::nullopt;  // no LF ends the table
    if (names[at] == archive::kTableEnd) break;
    const size_t end = names.find(archive::kNameEnd, at);
    if (end == std::string::npos || end - at > archive::kMaxNameLength) return std::nullopt;
    const std::string_view name(names.data() + at, end - at);
    if (name.find_first_of(std::string_view("\0\n", 2)) != std::string_view::npos) return std::nullopt;
    if ((index + 1) * archive::kEntrySize > entries.size()) return std::nullopt;
    const auto* entry = reinterpret_cast<const uint8_t*>(entries.data()) + index * archive::kEntrySize;
    const ArchiveEntry member{WordAt(entry), WordAt(entry + 4)};
    if (uint64_t{member.offset} + member.size > *file_size) return std::nullopt;
    directory.insert_or_assign(std::string(name), member);  // a later entry wins
    at = end + 1;
  }
  return directory;
}

// The directory of the open archive (whose identity is given), from the
// cache when the file is the one it was read from, or read now.
// `top` is the data folder the archive was just found inside, kept with it.
const Directory* FindDirectory(const std::string& archive_path, FILE* file,
                               const std::optional<platform::FileIdentity>& identity, const std::string& top) {
  if (!identity) return nullptr;
  auto& cache = DirectoryCache();
  if (const auto cached = cache.find(archive_path); cached != cache.end()) {
    if (cached->second.identity == *identity) {
      cached->second.leadsInside = top;
      return &cached->second.directory;
    }
    cache.erase(cached);
  }
  std::optional<Directory> directory = ReadDirectory(file);
  if (!directory) return nullptr;
  return &cache.insert_or_assign(archive_path, CachedDirectory{*identity, std::move(*directory), top})
              .first->second.directory;
}

// Whether the open archive (whose identity is given) may be read under the
// data folder rule (LeadsOutOfDataFolder). Following every link of its path
// costs a call a name; the answer is kept with the archive's directory
// while the path opens the very file it was given for (a link changed to
// another file opens another one).
bool StaysInDataFolder(const std::string& archive_path, const std::optional<platform::FileIdentity>& identity,
                       const std::string& top) {
  const auto& cache = DirectoryCache();
  if (const auto cached = cache.find(archive_path);
      cached != cache.end() && cached->second.leadsInside == top && identity && cached->second.identity == *identity) {
    return true;
  }
  return !LeadsOutOfDataFolder(archive_path, top);
}

bool IsCompressedText(const std::string& member_name) {
  return GetPathExtension(member_name) == archive::kCompressedExtension;
}

// Reads one member out of the open archive; closes the archive.
int ReadMember(FILE* file, const std::string& member_name, const ArchiveEntry& entry, std::unique_ptr<char[]>& data,
               uint32_t& size) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[uint64_t{entry.size} + 1]);
  if (!buffer) {
    std::fclose(file);
    return 3;
  }
  if (!platform::ReadFileAt(file, entry.offset, buffer.get(), entry.size)) {
    std::fclose(file);
    return 4;
  }
  if (std::fclose(file) != 0) return 5;
  buffer[entry.size] = '\0';
  auto* bytes = reinterpret_cast<uint8_t*>(buffer.get());
  archive::UnscrambleRun(bytes, entry.size < archive::kScrambledHead ? entry.size : archive::kScrambledHead,
                         entry.size);
  size = entry.size;
  if (entry.size > 0 && bytes[0] == archive::kCompressedMarker && IsCompressedText(member_name)) {
    size_t inflated_size = 0;
    std::unique_ptr<char[]> inflated = InflateMember(inflated_size, buffer.get(), entry.size);
    if (!inflated) return 4;
    inflated[inflated_size] = '\0';  // InflateMember leaves room for it
    buffer = std::move(inflated);
    size = static_cast<uint32_t>(inflated_size);
  }
  data = std::move(buffer);
  return 0;
}

}  // namespace

int ReadArchiveMember(const std::string& requested_path, std::unique_ptr<char[]>& data, uint32_t& size) {
  const std::optional<std::string> normal = NormalisedPath(requested_path);
  if (!normal) return 1;
  const std::string& full_path = *normal;
  const std::string top = GetCurrentDir();
  // Each level is a folder of the path, the byte after one of its
  // separators ending it; the archive of a level lies in the level above.
  std::vector<size_t> level_ends;
  for (size_t i = 0; i < full_path.size(); i += ShiftJISCharLength(full_path, i)) {
    if (full_path[i] == '\\') level_ends.push_back(i + 1);
  }
  // An archive can only be in a folder that exists: one walk down the path
  // tells how deep that goes, so that a long name of missing folders costs
  // no work per level.
  size_t deepest = level_ends.size();
  while (deepest > 0 && level_ends[deepest - 1] > platform::kMaxPathLength) --deepest;
  if (deepest == 0) return 1;
  const size_t existing = platform::CountExistingFolders(std::string_view(full_path).substr(0, level_ends[deepest - 1]));
  // Level j (from 0, the root) holds j names; its archive lies in level j - 1.
  deepest = std::min(deepest - 1, existing + 1);

  bool damaged = false;
  for (size_t level = deepest; level > 0; --level) {
    const size_t end = level_ends[level];
    // Only folders below the SDK current directory name an archive: one
    // above it never supplies data.
    if (end <= top.size() || full_path.compare(0, top.size(), top) != 0) break;
    const std::string archive_path = full_path.substr(0, end - 1) + archive::kExtension;
    FILE* file = platform::OpenFile(archive_path, "rb");
    if (file == nullptr) continue;
    const std::optional<platform::FileIdentity> identity = platform::GetFileIdentity(file);
    if (!StaysInDataFolder(archive_path, identity, top)) {
      CErrorLog::GetInstance().Out("ReadArchiveMember %sはデータフォルダの外を指すリンクなので読まない",
                                   HostPathText(archive_path).c_str());
      std::fclose(file);
      continue;
    }
    const Directory* directory = FindDirectory(archive_path, file, identity, top);
    if (directory == nullptr) {
      CErrorLog::GetInstance().Out("ReadArchiveMember %sは壊れている", HostPathText(archive_path).c_str());
      damaged = true;
    } else if (const auto entry = directory->find(full_path.substr(end)); entry != directory->end()) {
      return ReadMember(file, entry->first, entry->second, data, size);
    }
    std::fclose(file);
  }
  return damaged ? 7 : 1;
}

bool ArchiveDirectoryReads(const std::string& archive_path) {
  const std::optional<std::string> normal = NormalisedPath(archive_path);
  if (!normal) return false;
  FILE* file = platform::OpenFile(*normal, "rb");
  if (file == nullptr) return false;
  const std::string top = GetCurrentDir();
  const std::optional<platform::FileIdentity> identity = platform::GetFileIdentity(file);
  const bool reads =
      StaysInDataFolder(*normal, identity, top) && FindDirectory(*normal, file, identity, top) != nullptr;
  std::fclose(file);
  return reads;
}

}  // namespace tamskGameSDK3rd
