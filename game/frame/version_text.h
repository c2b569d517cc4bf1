// The version the title screen shows after "Version ".
#pragma once

#include <string>

namespace app {

inline constexpr unsigned kVersionNumber = 305;
inline constexpr char kVersionLetter = ' ';

// "305 ": the number and the version letter, a blank.
std::string GetVersionText();

}  // namespace app
