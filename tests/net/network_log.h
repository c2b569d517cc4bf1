// Reads the proxy channel's network log back for the tests.
#pragma once

#include <cstdio>
#include <string>

#include "platform/files/file_system.h"

namespace net_test {

// The log's text (a Windows path), read in text mode as it was written (CR
// LF to LF); empty when there is none.
inline std::string ReadNetworkLog(const std::string& path) {
  FILE* in = platform::OpenFile(path, "r");
  if (in == nullptr) return "";
  std::string text;
  for (int c; (c = std::fgetc(in)) != EOF;) text += static_cast<char>(c);
  std::fclose(in);
  return text;
}

}  // namespace net_test
