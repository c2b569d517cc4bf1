// The layouts that the client and the local proxy exchange in their shared
// block of 4 MiB.
//
// A request, from offset 0: the command (0), the pump flag, the object path
// (zero-terminated), the port (16-bit little-endian), the extra headers, the
// verb and the body (each zero-terminated; a single zero byte when there is
// none), the secure flag. A quit is byte 0 set to 1.
//
// A reply: a byte the client does not read, the status (0 success), the
// reply length n (32-bit little-endian) and the n reply bytes.
//
// The block is shared with another process, so the readers check every
// length against the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

inline constexpr size_t kProxyBlockSize = 4194304;
inline constexpr size_t kProxyReplyHeaderSize = 6;
inline constexpr size_t kProxyMaxReplyLength = kProxyBlockSize - kProxyReplyHeaderSize;
inline constexpr uint8_t kProxyCommandRequest = 0;
inline constexpr uint8_t kProxyCommandQuit = 1;
// How long the client waits for a reply before it takes the proxy for hung,
// kills it and sends the request again; and the budget within which the
// proxy answers every request, a second shorter, so that a request that
// fails comes back as a failure reply instead of being sent again.
inline constexpr uint32_t kProxyReplyWaitMs = 5000;
inline constexpr uint32_t kProxyRequestBudgetMs = kProxyReplyWaitMs - 1000;

struct ProxyRequest {
  bool pump = false;
  std::string object_path;
  uint16_t port = 0;
  std::string headers;
  std::string verb;
  std::string body;
  bool secure = false;

  bool operator==(const ProxyRequest&) const = default;
};

// The request's bytes; nothing when they would not fit the block. A text
// ends at its first zero byte.
std::optional<std::string> EncodeProxyRequest(const ProxyRequest& request);
// The request at the front of the block; nothing when the command is not a
// request or a field runs past the block.
std::optional<ProxyRequest> DecodeProxyRequest(std::string_view block);

// Writes a reply at the front of the block; false when it does not fit.
bool EncodeProxyReply(char* block, size_t block_size, uint8_t status, std::string_view reply);

struct ProxyReply {
  uint8_t status = 0;
  std::string_view bytes;
};
// The reply at the front of the block; nothing when its length runs past
// the block.
std::optional<ProxyReply> DecodeProxyReply(std::string_view block);

// The names of a channel's shared block and its two events, formed from the
// base "<name> <server> <client pid>" that the client and the proxy share.
inline std::string ProxyMappingName(std::string_view base) { return std::string(base) + " File Mapping"; }
inline std::string ProxyEventAName(std::string_view base) { return std::string(base) + " Event A"; }
inline std::string ProxyEventBName(std::string_view base) { return std::string(base) + " Event B"; }

}  // namespace net
