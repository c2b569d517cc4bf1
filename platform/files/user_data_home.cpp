#include "platform/files/user_data_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

// The home folder of the password database's entry for the user; empty
// when there is no entry or it names no absolute folder.
std::string HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return "";
  return found->pw_dir;
}

}  // namespace

std::string UserDataHome() {
  if (std::string data_home = AbsoluteVariable("XDG_DATA_HOME"); !data_home.empty()) return data_home;
  std::string home = AbsoluteVariable("HOME");
  if (home.empty()) {
    // Asked once: every path of a drive folder comes here.
    static const std::string database_home = HomeFromPasswordDatabase();
    home = database_home;
  }
  return home.empty() ? "" : home + "/.local/share";
}

}  // namespace platform
