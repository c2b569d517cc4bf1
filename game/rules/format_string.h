// printf-style formatting into a string.
#pragma once

#include <string>

namespace rules {

// The format must be the program's own text, never outside input.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace rules
