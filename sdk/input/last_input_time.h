// Where the input hooks note the time of the user's last input: a
// process-wide pointer, null until the program points it at its own
// variable.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd {

extern std::int32_t* LastInputTimePointer;

// Stores the current time in seconds through LastInputTimePointer when it is set.
void NoteLastInputTime();

}  // namespace tamskGameSDK3rd
