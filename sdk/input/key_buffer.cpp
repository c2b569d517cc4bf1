/*
 * Key queries over the two tables: any nonzero byte counts as down, and a push also needs zero in
 * the previous table.
 */
#include "sdk/input/key_buffer.h"

#include <cstring>

namespace tamskGameSDK3rd {

bool CKeyBuffer::IsPress(int key) const { return IsKey(key) && Current()[key] != 0; }

bool CKeyBuffer::IsPush(int key) const {
  return IsKey(key) && Current()[key] != 0 && Previous()[key] == 0;
}

int CKeyBuffer::Reset() {
  std::memset(tables_, 0, sizeof tables_);
  return 0;
}

}  // namespace tamskGameSDK3rd
