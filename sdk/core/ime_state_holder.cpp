#include "sdk/core/ime_state_holder.h"

namespace tamskGameSDK3rd {

// No window registers itself for IME switching in this system, so a change
// of wish is only remembered.
void IMEStateHolder::Enable() { state_ = kEnabled; }

int IMEStateHolder::Disable() {
  if (state_ == kDisabled) return 2;
  state_ = kDisabled;
  return 0;
}

}  // namespace tamskGameSDK3rd
