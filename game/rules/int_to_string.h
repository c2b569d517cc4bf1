// Decimal text of an int, as record keys such as "mentsu0" are built.
#pragma once

#include <string>

namespace rules {

inline std::string IntToString(int value) { return std::to_string(value); }

}  // namespace rules
