/*
 * One atomic transition count per scan code, advanced by the detail setters and read as bytes that
 * are 0x80 for an odd count. Each KeyboardSampler holds its own counts, which Restart sets to the
 * delivered ones and Sample steps toward them through NextSample.
 */
#include "platform/input/keyboard_state.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<TransitionCount> key_transitions[256];

BYTE KeyByte(TransitionCount count) { return IsDownCount(count) ? 0x80 : 0; }

void Deliver(std::atomic<TransitionCount>& key, bool down) {
  TransitionCount count = key.load();
  // A failed compare_exchange_weak reloads count, so the new count is recomputed from whatever
  // another thread delivered in the meantime.
  while (!key.compare_exchange_weak(count, AfterDelivery(count, down))) {
  }
}

}  // namespace

void ReadKeyboardState(BYTE (&keys)[256]) {
  for (unsigned i = 0; i < 256; ++i) keys[i] = KeyByte(key_transitions[i].load());
}

bool IsScanKeyDown(unsigned code) {
  return code < 256 && IsDownCount(key_transitions[code].load());
}

void KeyboardSampler::Restart() {
  for (unsigned i = 0; i < 256; ++i) reported_[i] = key_transitions[i].load();
}

void KeyboardSampler::Sample(BYTE (&keys)[256]) {
  for (unsigned i = 0; i < 256; ++i) {
    reported_[i] = NextSample(reported_[i], key_transitions[i].load());
    keys[i] = KeyByte(reported_[i]);
  }
}

namespace detail {

void SetScanKeyDown(unsigned code, bool down) {
  if (code < 256) Deliver(key_transitions[code], down);
}

void ReleaseAllKeys() {
  for (auto& key : key_transitions) Deliver(key, false);
}

}  // namespace detail
}  // namespace platform
