// The children of this process, running or ended and not reaped, read from
// /proc: tests check that none is left behind.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/processes.h"

namespace platform_test {

// Their process ids.
inline std::set<std::string> ChildProcesses() {
  const std::string self = std::to_string(GetCurrentProcessId());
  std::set<std::string> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold blanks, the last ")" ends it.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state, parent;
    rest >> state >> parent;
    if (parent == self) children.insert(entry.path().filename().string());
  }
  return children;
}

inline int CountChildProcesses() { return static_cast<int>(ChildProcesses().size()); }

}  // namespace platform_test
