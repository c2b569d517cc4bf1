// Reads outside bytes as a request in the proxy's shared block, as the
// proxy does. A request that reads must encode to bytes that read the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/wininternet/proxy_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto request = net::DecodeProxyRequest(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!request) return 0;
  const auto bytes = net::EncodeProxyRequest(*request);
  if (!bytes || bytes->size() > size) std::abort();
  const auto again = net::DecodeProxyRequest(*bytes);
  if (!again || !(*again == *request)) std::abort();
  return 0;
}
