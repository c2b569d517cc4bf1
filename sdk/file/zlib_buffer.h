// The marked zlib form of the packed archives and the text loader: one
// marker byte (1), then a zlib stream with its header.
#pragma once

#include <cstddef>
#include <memory>

namespace tamskGameSDK3rd {

// No inflated content is allowed to grow beyond this, so that a small
// corrupt or hostile stream cannot exhaust memory.
constexpr size_t kInflateLimit = size_t{256} << 20;

// The marker byte, then the source deflated at level 9. size counts the
// marker. Null when zlib fails (a line on stderr says why).
std::unique_ptr<char[]> DeflateBuffer(size_t& size, const void* source, size_t length);

// Inflates everything after the first byte (the marker is not checked).
// Null, with size 0, when the stream is corrupt, truncated, or inflates
// beyond limit (a line on stderr says why). The buffer holds one spare byte
// after the size inflated bytes.
std::unique_ptr<char[]> InflateBuffer(size_t& size, const void* marked, size_t length,
                                      size_t limit = kInflateLimit);

// The archive reader's inflate, the same as InflateBuffer.
std::unique_ptr<char[]> InflateMember(size_t& size, const void* marked, size_t length,
                                      size_t limit = kInflateLimit);

}  // namespace tamskGameSDK3rd
