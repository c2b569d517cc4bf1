// The keyboard as the desktop reports it, one entry per key indexed by scan
// code: the set-1 code, plus 0x80 for keys that send the extended prefix
// (right Alt is 0xB8, keypad Enter 0x9C). The window layer keeps it up to
// date as key events arrive. Read live, a key's byte is 0x80 while it is
// down; a device that reads once per frame samples it through a
// KeyboardSampler, which sees every press and release, even both between two
// of its samples.
#pragma once

#include "platform/input/transition_count.h"
#include "platform/windef.h"

namespace platform {

void ReadKeyboardState(BYTE (&keys)[256]);
bool IsScanKeyDown(unsigned code);

class KeyboardSampler {
 public:
  // Starts from the keys as they are now: held keys read down at once.
  KeyboardSampler() { Restart(); }
  void Restart();
  // Steps each key one transition toward the desktop's and writes the bytes
  // (0x80 down).
  void Sample(BYTE (&keys)[256]);

 private:
  TransitionCount reported_[256];
};

namespace detail {
void SetScanKeyDown(unsigned code, bool down);
void ReleaseAllKeys();
}  // namespace detail

}  // namespace platform
