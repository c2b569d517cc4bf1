/*
 * Holds the process-wide pointer and writes the current time through it, doing nothing while it is
 * null.
 */
#include "sdk/input/last_input_time.h"

#include <ctime>

namespace tamskGameSDK3rd {

std::int32_t* LastInputTimePointer = nullptr;

void NoteLastInputTime() {
  if (LastInputTimePointer != nullptr) {
    *LastInputTimePointer = static_cast<std::int32_t>(std::time(nullptr));
  }
}

}  // namespace tamskGameSDK3rd
