#include "platform/kernel/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/user_data_home.h"

namespace platform::kernel {
namespace {

std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // A relative value counts as unset.
  return value != nullptr && value[0] == '/' ? value : "";
}

// Makes every missing folder of the path, each private to the user.
bool MakeFolders(const std::string& path) {
  // For "/a/b/c" it tries "/a", "/a/b", then "/a/b/c"; folders that exist keep their mode.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

// Finds or makes the per-user runtime folder, falling back from the environment to the user's data
// folder, and checks that it is a real folder of this user's own.
std::string RuntimeFolder() {
  std::string base = AbsoluteVariable("XDG_RUNTIME_DIR");
  if (base.empty()) base = UserDataHome();
  if (base.empty()) return "";
  const std::string folder = base + "/korvane_puzzle";
  if (!MakeFolders(folder)) return "";
  struct stat info {};
  // lstat does not follow a symbolic link, so a link in place of the folder fails the check.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return "";
  return folder;
}

}  // namespace platform::kernel
