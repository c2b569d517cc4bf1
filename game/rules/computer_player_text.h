// The computer player's strategy text of its last decision, shown by debug
// views. The rules engine runs on the application thread only, so this one
// program-wide text is never written by two tables at once.
#pragma once

#include <string>

namespace rules {

extern std::string ComputerPlayerVisionText;

}  // namespace rules
