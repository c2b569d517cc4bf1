// What the image decoders share: reading numbers out of a file's bytes, the
// size limits every picture is held to, and the last step of a decode, the
// conversion of B, G, R, A rows into the destination surface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

// A picture is 1..kMaxImageSide pixels each way and holds at most
// kMaxImagePixels pixels (4096 x 4096), so a decode never asks for more
// than 64 MiB, whatever a small hostile header claims.
inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 24;

constexpr bool IsImageSizeAllowed(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

inline std::uint32_t ReadLE16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
inline std::uint32_t ReadLE32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint32_t ReadBE16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
inline std::uint32_t ReadBE32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
inline void WriteLE16(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void WriteLE32(std::uint8_t* p, std::uint32_t value) {
  WriteLE16(p, value);
  WriteLE16(p + 2, value >> 16);
}

// Whether the surface has pixels and room for width x height of them.
bool SurfaceHolds(const CSurfaceInfo& surface, int width, int height);

// Converts `height` rows of `width` pixels of `sourceType`, `sourcePitch`
// bytes apart, into the surface's rows from the top.
void ConvertRowsInto(CSurfaceInfo& surface, const std::uint8_t* source, std::int64_t sourcePitch,
                     SurfaceType sourceType, int width, int height);

}  // namespace tamskGameSDK3rd::Draw
