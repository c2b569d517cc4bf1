/*
 * Converts a 0xAARRGGBB colour key into the byte layout of the source format, so a keyed worker
 * can compare raw source pixels against it.
 */
#include "sdk/draw/blt_values.h"

namespace tamskGameSDK3rd::Draw {

BltKey MakeBltKey(std::uint32_t colorKey, std::int32_t sourceType, std::int32_t destinationType) {
  const auto a = static_cast<std::uint8_t>(colorKey >> 24);
  const auto r = static_cast<std::uint8_t>(colorKey >> 16);
  const auto g = static_cast<std::uint8_t>(colorKey >> 8);
  const auto b = static_cast<std::uint8_t>(colorKey);
  const auto word = [](std::uint32_t w, std::uint8_t third) {
    // Stores the 16-bit word low byte first.
    return BltKey{{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), third, 0}};
  };
  const std::uint8_t ownAlpha = sourceType == destinationType ? 255 : a;
  switch (sourceType) {
    case ST_RGB565: return word(PackRGB565(r, g, b), 0);
    case ST_RGB555: return word(PackRGB555(r, g, b), 0);
    // The 4-bit level is the top nibble of the key's alpha: 0xC8 gives 12.
    case ST_RGB565_ALPHA: return word(PackRGB565(r, g, b), static_cast<std::uint8_t>(a >> 4));
    case ST_RGB555_ALPHA: return word(PackRGB555(r, g, b), static_cast<std::uint8_t>(a >> 4));
    case ST_RGB888:
    // Key 0x80112233 becomes 33 22 11 00 here. As an ARGB8888 key onto another type it becomes 33
    // 22 11 80.
    case ST_XRGB8888: return BltKey{{b, g, r, 0}};
    case ST_BGR888:
    case ST_XBGR8888: return BltKey{{r, g, b, 0}};
    case ST_ARGB8888: return BltKey{{b, g, r, ownAlpha}};
    case ST_ABGR8888: return BltKey{{r, g, b, ownAlpha}};
    // An unknown source type gets an all-zero key.
    default: return BltKey{};
  }
}

}  // namespace tamskGameSDK3rd::Draw
