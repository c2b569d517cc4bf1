/*
 * Skips leading zero bytes, then reads four key bytes with the first lowest, refusing any byte
 * below 0x20.
 */
#include "net/wininternet/session_handshake.h"

namespace net {

HandshakeAnswer ReadHandshakeAnswer(std::string_view received) {
  const size_t start = received.find_first_not_of('\0');
  // With "\0ABCD", start is 1 and 1 + 4 >= 5, so it waits for one more byte.
  if (start == std::string_view::npos || start + 4 >= received.size()) return {};
  uint32_t key = 0;
  for (size_t k = 0; k < 4; ++k) {
    const auto byte = static_cast<unsigned char>(received[start + k]);
    if (byte < 0x20) return {HandshakeAnswer::REFUSED, 0};
    key |= static_cast<uint32_t>(byte) << (8 * k);
  }
  return {HandshakeAnswer::KEY, key};
}

}  // namespace net
