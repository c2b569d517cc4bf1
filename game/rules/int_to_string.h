// Decimal text of an int, as record keys such as "mentsu0" are built.
#pragma once

#include <string>

namespace rules {

inline std::string IntToString(int value) { return std::to_string(value); }

// The same text under the name the computer player's debug views use.
inline std::string IntToText(int value) { return IntToString(value); }

}  // namespace rules
