// Reads outside bytes as a reply in the proxy's shared block, as the client
// does. The reply bytes must lie inside the block.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/wininternet/proxy_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view block(reinterpret_cast<const char*>(data), size);
  const auto reply = net::DecodeProxyReply(block);
  if (!reply) return 0;
  if (reply->bytes.data() != block.data() + net::kProxyReplyHeaderSize ||
      reply->bytes.size() > size - net::kProxyReplyHeaderSize) {
    std::abort();
  }
  return 0;
}
