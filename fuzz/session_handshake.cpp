// Reads outside bytes as the server's answer to the greeting, at every
// length the driver can have received. A key is taken only from four bytes
// of at least 0x20 with a fifth behind them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/wininternet/session_handshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size < 1024 ? size : 1024);
  for (size_t received = 0; received <= all.size(); ++received) {
    const net::HandshakeAnswer answer = net::ReadHandshakeAnswer(all.substr(0, received));
    if (answer.kind != net::HandshakeAnswer::KEY) continue;
    const size_t start = all.find_first_not_of('\0');
    if (start + 4 >= received) std::abort();
    for (int k = 0; k < 4; ++k) {
      if (((answer.key >> (8 * k)) & 0xFF) < 0x20) std::abort();
    }
  }
  return 0;
}
