// The keyboard as the desktop reports it, one byte per key indexed by scan
// code: the set-1 code, plus 0x80 for keys that send the extended prefix
// (right Alt is 0xB8, keypad Enter 0x9C). A key's byte is 0x80 while it is
// down. The window layer keeps it up to date as key events arrive; a device
// layer reads the whole table once per frame.
#pragma once

#include "platform/windef.h"

namespace platform {

void ReadKeyboardState(BYTE (&keys)[256]);
bool IsScanKeyDown(unsigned code);

namespace detail {
void SetScanKeyDown(unsigned code, bool down);
void ReleaseAllKeys();
}  // namespace detail

}  // namespace platform
