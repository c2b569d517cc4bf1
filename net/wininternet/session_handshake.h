// Reading the server's answer to the greeting: its four key bytes and a
// fifth byte (the key's terminator), after any leading zero bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace net {

struct HandshakeAnswer {
  enum Kind { INCOMPLETE, KEY, REFUSED };
  Kind kind = INCOMPLETE;
  uint32_t key = 0;  // first byte lowest, when kind is KEY
};

// INCOMPLETE until four non-zero-led bytes and one more have arrived; KEY
// when the four are all at least 0x20; REFUSED when one is a control byte.
HandshakeAnswer ReadHandshakeAnswer(std::string_view received);

}  // namespace net
