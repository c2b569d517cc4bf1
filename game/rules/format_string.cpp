#include "game/rules/format_string.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace rules {

std::string FormatString(const char* format, ...) {
  std::vector<char> buffer(256);
  for (;;) {
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // This C library always reports the size it needs; a negative answer is
    // an encoding error that no larger buffer would cure.
    if (needed < 0) return std::string();
    if (static_cast<size_t>(needed) < buffer.size()) return std::string(buffer.data(), needed);
    buffer.resize(static_cast<size_t>(needed) + 1);
  }
}

}  // namespace rules
