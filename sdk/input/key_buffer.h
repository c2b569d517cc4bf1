// The keyboard as two whole tables of key states, this frame's and the
// previous frame's, one byte per DirectInput key code.
#pragma once

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class CKeyBuffer {
 public:
  static constexpr int kKeyCount = 256;

  // Samples the keyboard into the other table, which becomes the current one.
  virtual int Input() = 0;
  // Key codes outside 0-255 are never down.
  virtual bool IsPress(int key) const;
  // Down now and up in the previous table.
  virtual bool IsPush(int key) const;
  virtual BYTE* GetKeyState() { return tables_[current_]; }
  virtual ~CKeyBuffer() = default;
  // Clears both tables; 0.
  virtual int Reset();

 protected:
  static bool IsKey(int key) { return key >= 0 && key < kKeyCount; }
  const BYTE* Current() const { return tables_[current_]; }
  const BYTE* Previous() const { return tables_[current_ ^ 1]; }
  // Flips to the other table and returns it.
  BYTE* Flip() {
    current_ ^= 1;
    return tables_[current_];
  }

 private:
  int current_ = 0;
  BYTE tables_[2][kKeyCount]{};
};

}  // namespace tamskGameSDK3rd
