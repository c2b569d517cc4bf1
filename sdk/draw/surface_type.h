// The pixel formats of the drawing layer and the one table that describes
// them. Every pixel routine addresses and converts pixels from this table;
// pixel_format.h turns a row of it into compile-time traits.
#pragma once

#include <array>
#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Pixel-format codes. Byte orders are memory order; 16-bit words are
// little-endian.
enum SurfaceType : std::int32_t {
  ST_NONE = 0,           // the surface records no format
  ST_UNKNOWN = 1,        // a DirectDraw format none of the others match
  ST_8BPP = 2,           // index into the system palette
  ST_RGB565 = 3,         // word: R 15-11, G 10-5, B 4-0
  ST_RGB555 = 4,         // word: bit 15 unused, R 14-10, G 9-5, B 4-0
  ST_RGB888 = 5,         // bytes B, G, R
  ST_BGR888 = 6,         // bytes R, G, B
  ST_XRGB8888 = 7,       // bytes B, G, R, unused
  ST_XBGR8888 = 8,       // bytes R, G, B, unused
  ST_HOLE = 9,           // names no format; the memory creator refuses it
  ST_RGB565_ALPHA = 10,  // RGB565 word, alpha level 0-15, spare byte
  ST_RGB555_ALPHA = 11,  // RGB555 word, alpha level 0-15, spare byte
  ST_ARGB8888 = 12,      // bytes B, G, R, A (255 opaque)
  ST_ABGR8888 = 13,      // bytes R, G, B, A
};

inline constexpr int kSurfaceTypeCount = 14;

// How the colour of a pixel is stored.
enum class ColorLayout : std::uint8_t {
  None,     // no colour (no format, or a palette index)
  Palette,  // one byte indexing the system palette
  Rgb565,   // 16-bit word in bytes 0-1
  Rgb555,   // 16-bit word in bytes 0-1, bit 15 belongs to no channel
  Bytes,    // one byte per channel at redByte, greenByte, blueByte
};

// What a pixel stores besides its colour.
enum class AlphaLayout : std::uint8_t {
  None,    // nothing
  Unused,  // byte 3 belongs to no channel (X)
  Level,   // byte 2 holds a level 0-15 (15 opaque); byte 3 is spare
  Byte,    // byte 3 holds alpha 0-255 (255 opaque)
};

struct PixelFormatInfo {
  SurfaceType type;
  int bytesPerPixel;
  int bitDepth;  // the display depth a plane of this type asks for
  SurfaceType alphaPartner;
  ColorLayout color;
  int redByte, greenByte, blueByte;  // byte offsets for ColorLayout::Bytes
  AlphaLayout alpha;
};

// One row per code, indexed by the code.
inline constexpr std::array<PixelFormatInfo, kSurfaceTypeCount> kPixelFormats{{
    //  type          bytes depth alpha partner    colour                 R   G   B  alpha
    {ST_NONE,          0, 0,  ST_NONE,          ColorLayout::None,    -1, -1, -1, AlphaLayout::None},
    {ST_UNKNOWN,       0, 0,  ST_UNKNOWN,       ColorLayout::None,    -1, -1, -1, AlphaLayout::None},
    {ST_8BPP,          1, 8,  ST_RGB555_ALPHA,  ColorLayout::Palette, -1, -1, -1, AlphaLayout::None},
    {ST_RGB565,        2, 16, ST_RGB565_ALPHA,  ColorLayout::Rgb565,  -1, -1, -1, AlphaLayout::None},
    {ST_RGB555,        2, 16, ST_RGB555_ALPHA,  ColorLayout::Rgb555,  -1, -1, -1, AlphaLayout::None},
    {ST_RGB888,        3, 24, ST_ARGB8888,      ColorLayout::Bytes,    2,  1,  0, AlphaLayout::None},
    {ST_BGR888,        3, 24, ST_ABGR8888,      ColorLayout::Bytes,    0,  1,  2, AlphaLayout::None},
    {ST_XRGB8888,      4, 32, ST_ARGB8888,      ColorLayout::Bytes,    2,  1,  0, AlphaLayout::Unused},
    {ST_XBGR8888,      4, 32, ST_ABGR8888,      ColorLayout::Bytes,    0,  1,  2, AlphaLayout::Unused},
    {ST_HOLE,          0, 0,  ST_HOLE,          ColorLayout::None,    -1, -1, -1, AlphaLayout::None},
    {ST_RGB565_ALPHA,  4, 16, ST_RGB565_ALPHA,  ColorLayout::Rgb565,  -1, -1, -1, AlphaLayout::Level},
    {ST_RGB555_ALPHA,  4, 16, ST_RGB555_ALPHA,  ColorLayout::Rgb555,  -1, -1, -1, AlphaLayout::Level},
    {ST_ARGB8888,      4, 32, ST_ARGB8888,      ColorLayout::Bytes,    2,  1,  0, AlphaLayout::Byte},
    {ST_ABGR8888,      4, 32, ST_ABGR8888,      ColorLayout::Bytes,    0,  1,  2, AlphaLayout::Byte},
}};

constexpr bool IsKnownSurfaceType(std::int32_t type) {
  return type >= 0 && type < kSurfaceTypeCount;
}

// 0 for every code that names no pixel layout, also outside the table.
constexpr int BytesPerPixel(std::int32_t type) {
  return IsKnownSurfaceType(type) ? kPixelFormats[type].bytesPerPixel : 0;
}

constexpr int BitDepth(std::int32_t type) {
  return IsKnownSurfaceType(type) ? kPixelFormats[type].bitDepth : 0;
}

// The alpha-carrying format a plane of this type is widened to; codes
// without one are answered unchanged.
constexpr SurfaceType GetAlphaSurfaceType(std::int32_t type) {
  return IsKnownSurfaceType(type) ? kPixelFormats[type].alphaPartner
                                  : static_cast<SurfaceType>(type);
}

// A colour narrowed to a 16-bit format, keeping the top bits of each channel.
constexpr std::uint32_t PackRGB565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

constexpr std::uint32_t PackRGB555(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
}

}  // namespace tamskGameSDK3rd::Draw
