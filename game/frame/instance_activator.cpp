/*
 * Name matching for the single-instance request: the second copy derives the sought file name from
 * its module path, and the running copy answers by comparing that name with its own executable's
 * file name, treating Shift_JIS pairs as units.
 */
#include "game/frame/instance_activator.h"

#include "game/frame/app.h"
#include "platform/instance_activation.h"
#include "sdk/file/file_path.h"

namespace app {
namespace {

// Shift_JIS lead bytes; the byte after one is a trail byte, which may equal '\' and must not be
// read as a separator.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The running copy's answer to a request.
bool IsOwnExecutable(const char* sought_name) {
  return EqualFileNames(FileNamePart(tamskGameSDK3rd::GetModulePath()), sought_name);
}

}  // namespace

std::string SoughtExecutableName(const std::string& module_path) {
  std::string name;
  for (size_t i = 0; i < module_path.size(); ++i) {
    const char c = module_path[i];
    // A lead byte with a byte after it is copied together with its trail byte; a lead byte at the
    // very end is handled as a single byte.
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < module_path.size()) {
      name += module_path.substr(i, 2);
      ++i;
    } else if (c == '\\') {
      name.clear();
    } else if (!((c == 'D' || c == 'd') && i + 1 < module_path.size() && module_path[i + 1] == '.')) {
      name += c;
    }
  }
  return name;
}

std::string FileNamePart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/') {
      // With no separator the whole path is returned; a path ending in a separator gives the empty
      // name.
      start = i + 1;
    }
  }
  return path.substr(start);
}

bool EqualFileNames(const std::string& first, const std::string& second) {
  if (first.size() != second.size()) return false;
  for (size_t i = 0; i < first.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(first[i])) && i + 1 < first.size()) {
      if (first[i] != second[i] || first[i + 1] != second[i + 1]) return false;
      ++i;
    } else if (first[i] != second[i] && FoldCase(first[i]) != FoldCase(second[i])) {
      return false;
    }
  }
  return true;
}

int CInstanceActivator::Activate(const std::string& executable_name) {
  const std::string sought = FileNamePart(executable_name);
  return platform::RequestActivation(kInstanceMutexName, sought.c_str(), kWindowClassName) ? 1 : 0;
}

bool ListenForOtherCopies() { return platform::ListenForActivation(kInstanceMutexName, &IsOwnExecutable); }

}  // namespace app
