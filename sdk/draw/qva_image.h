// The SDK's own picture format, tagged "qva": a 24-byte header (tag, width,
// height, compressed flag, decoded size, stored size, little-endian) and
// B, G, R, A rows top to bottom, raw or LZSS-compressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

inline constexpr std::size_t kQvaHeaderSize = 24;

struct QvaHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t compressed = 0;
  std::uint32_t decodedSize = 0;
  std::uint32_t storedSize = 0;
};

// 0 with the header; 1 shorter than the header or not "qva"; 2 "qva"
// followed by a byte other than 0.
int ReadQvaHeader(const std::uint8_t* file, std::size_t size, QvaHeader* header);

// Decodes into the surface, which must hold width x height pixels: 0 done;
// 1 a header whose sizes do not match the picture or the file; 3 the LZSS
// stream fails to decode.
int DecodeQva(const std::uint8_t* file, std::size_t size, CSurfaceInfo& surface);

// The file for `width` x `height` B, G, R, A pixels, LZSS-compressed when
// asked and when that makes it smaller.
std::vector<std::uint8_t> EncodeQva(const std::uint8_t* argb, int width, int height,
                                    bool compress);

}  // namespace tamskGameSDK3rd::Draw
