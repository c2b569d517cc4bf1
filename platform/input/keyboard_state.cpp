#include "platform/input/keyboard_state.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<BYTE> key_state[256];

}  // namespace

void ReadKeyboardState(BYTE (&keys)[256]) {
  for (unsigned i = 0; i < 256; ++i) keys[i] = key_state[i].load(std::memory_order_relaxed);
}

bool IsScanKeyDown(unsigned code) { return code < 256 && key_state[code].load() != 0; }

namespace detail {

void SetScanKeyDown(unsigned code, bool down) {
  if (code < 256) key_state[code].store(down ? 0x80 : 0);
}

void ReleaseAllKeys() {
  for (auto& key : key_state) key.store(0);
}

}  // namespace detail
}  // namespace platform
