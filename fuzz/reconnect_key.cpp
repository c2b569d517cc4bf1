// Reads a reconnecting connection's key from outside bytes: the first four
// bytes after any zero bytes, all of them non-zero, or nothing.
#include <cstdint>
#include <cstdlib>

#include "net/message_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::CMessageChannel channel;
  channel.AppendIncoming(reinterpret_cast<const char*>(data), size);
  const uint32_t key = channel.ReadReconnectKey();
  size_t start = 0;
  while (start < size && data[start] == 0) ++start;
  uint32_t expected = 0;
  if (start + 4 <= size && data[start] && data[start + 1] && data[start + 2] && data[start + 3]) {
    for (int k = 0; k < 4; ++k) expected |= static_cast<uint32_t>(data[start + k]) << (8 * k);
  }
  if (key != expected) std::abort();
  return 0;
}
