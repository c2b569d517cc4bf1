// The window position that the application's frame loop applies (moving
// the window there) when x is not kNoStoredPosition. Both start at
// kNoStoredPosition; the log writers also mix it into their file names.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd {

constexpr int32_t kNoStoredPosition = 9999;

struct StoredWindowPosition {
  int32_t x = kNoStoredPosition;
  int32_t y = kNoStoredPosition;
};

StoredWindowPosition& GetStoredWindowPosition();

}  // namespace tamskGameSDK3rd
