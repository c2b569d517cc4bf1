/*
 * The single process-wide position, created on first call and shared by every caller.
 */
#include "sdk/file/stored_window_position.h"

namespace tamskGameSDK3rd {

StoredWindowPosition& GetStoredWindowPosition() {
  static StoredWindowPosition position;
  return position;
}

}  // namespace tamskGameSDK3rd
