/*
 * Serializes requests into a string field by field, then checks the total against the block size.
 * Decoding walks the block with a cursor that ReadText moves past each terminator, and fills the
 * text fields only once all are read. Replies are written in place into the caller's block and
 * read back as a view into it.
 */
#include "net/wininternet/proxy_protocol.h"

#include <cstring>

namespace net {

namespace {

void AppendText(std::string& out, const std::string& text) {
  out.append(text.c_str());  // up to its first zero byte
  // The terminator is always added, so each text field ends with exactly one zero byte even when
  // it was cut short.
  out += '\0';
}

// The zero-terminated text at `position`; nothing when no zero byte ends it.
std::optional<std::string> ReadText(std::string_view block, size_t& position) {
  // A position at or past the end finds nothing. From "ab\0c" at position 0, the text is "ab" and
  // the position becomes 3.
  const size_t end = block.find('\0', position);
  if (end == std::string_view::npos) return std::nullopt;
  std::string text(block.substr(position, end - position));
  position = end + 1;
  return text;
}

}  // namespace

std::optional<std::string> EncodeProxyRequest(const ProxyRequest& request) {
  std::string out;
  out += static_cast<char>(kProxyCommandRequest);
  out += static_cast<char>(request.pump ? 1 : 0);
  AppendText(out, request.object_path);
  // Port 8080 (0x1F90) is written as 0x90, then 0x1F.
  out += static_cast<char>(request.port & 0xFF);
  out += static_cast<char>(request.port >> 8);
  AppendText(out, request.headers);
  AppendText(out, request.verb);
  AppendText(out, request.body);
  out += static_cast<char>(request.secure ? 1 : 0);
  if (out.size() > kProxyBlockSize) return std::nullopt;
  return out;
}

std::optional<ProxyRequest> DecodeProxyRequest(std::string_view block) {
  if (block.size() < 2 || block[0] != static_cast<char>(kProxyCommandRequest)) return std::nullopt;
  ProxyRequest request;
  request.pump = block[1] != 0;
  size_t position = 2;
  auto path = ReadText(block, position);
  // Both port bytes must lie inside the block before they are read.
  if (!path || position + 2 > block.size()) return std::nullopt;
  request.object_path = std::move(*path);
  request.port = static_cast<uint16_t>(static_cast<unsigned char>(block[position]) |
                                       (static_cast<unsigned char>(block[position + 1]) << 8));
  position += 2;
  auto headers = ReadText(block, position);
  if (!headers) return std::nullopt;
  auto verb = ReadText(block, position);
  if (!verb) return std::nullopt;
  auto body = ReadText(block, position);
  // The secure flag needs one byte after the body's terminator.
  if (!body || position >= block.size()) return std::nullopt;
  request.headers = std::move(*headers);
  request.verb = std::move(*verb);
  request.body = std::move(*body);
  request.secure = block[position] != 0;
  return request;
}

bool EncodeProxyReply(char* block, size_t block_size, uint8_t status, std::string_view reply) {
  // The size test comes first, so the subtraction cannot wrap.
  if (block_size < kProxyReplyHeaderSize || reply.size() > block_size - kProxyReplyHeaderSize) return false;
  block[1] = static_cast<char>(status);
  const auto length = static_cast<uint32_t>(reply.size());
  for (int i = 0; i < 4; ++i) block[2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  std::memcpy(block + kProxyReplyHeaderSize, reply.data(), reply.size());
  return true;
}

std::optional<ProxyReply> DecodeProxyReply(std::string_view block) {
  if (block.size() < kProxyReplyHeaderSize) return std::nullopt;
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(static_cast<unsigned char>(block[2 + i])) << (8 * i);
  if (length > block.size() - kProxyReplyHeaderSize) return std::nullopt;
  // The bytes view points into the caller's block and is only valid while that block is.
  return ProxyReply{static_cast<uint8_t>(block[1]), block.substr(kProxyReplyHeaderSize, length)};
}

}  // namespace net
