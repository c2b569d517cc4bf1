#include "platform/files/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

// How long a folder must have been unchanged before its listing is kept.
constexpr time_t kSettledSeconds = 1;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Every name in an open folder, in the folder's order; nothing when it
// cannot be read.
std::optional<std::vector<std::string>> ReadNames(int folder) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return std::nullopt;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

std::string FindIn(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& entry : names) {
    if (EqualsIgnoringAsciiCase(entry, name)) return entry;
  }
  return {};
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct Listing {
  timespec changed;
  std::vector<std::string> names;
};

std::mutex listings_mutex;
// By device and inode, so that a folder reached by any path, or again
// after the working folder changed, shares its listing.
std::map<std::pair<dev_t, ino_t>, Listing> listings;

}  // namespace

std::string FindInFolderIgnoringCase(int folder, const std::string& name) {
  struct stat st;
  if (fstat(folder, &st) != 0) return {};
  const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
  {
    std::lock_guard lock(listings_mutex);
    const auto kept = listings.find(key);
    if (kept != listings.end() && SameTime(kept->second.changed, st.st_ctim)) {
      return FindIn(kept->second.names, name);
    }
  }
  std::optional<std::vector<std::string>> names = ReadNames(folder);
  if (!names) return {};
  std::string found = FindIn(*names, name);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::lock_guard lock(listings_mutex);
  if (now.tv_sec - st.st_ctim.tv_sec > kSettledSeconds) {
    listings[key] = Listing{st.st_ctim, std::move(*names)};
  } else {
    listings.erase(key);
  }
  return found;
}

}  // namespace platform
